/*
 * Turns one seeded generator into queues of input, one entry per frame, for a pointer lane and a
 * key lane. BeforeFrame plans a new gesture for a lane whose queue has run out, then feeds one
 * entry of each lane to Input. The planners look at the scene once, when the gesture is chosen, so
 * a target that moves or vanishes later does not change what is already queued. A planner that
 * finds no target queues nothing, and PlanPointer falls back to random pixels.
 */
#include "runhooks/MonkeyHand.h"

#include <algorithm>
#include <cmath>

#include "construction/DragableItem.h"
#include "construction/PointerRay.h"
#include "platform/run/UiPressGesture.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/core/UniformDraw.h"

namespace {
// The objects under which a press lands on something that takes it.
bool TakesPresses(const GameObject* o) {
    // The handler may sit on an ancestor, as when a label is drawn inside a button, so the walk
    // goes up to the root.
    for (; o; o = o->parentObject()) {
        if (o->GetComponent<IPointerDownHandler>() || o->GetComponent<IPointerClickHandler>()) return true;
    }
    return false;
}

std::vector<GameObject*> PressableElements() {
    std::vector<GameObject*> out;
    // The list holds one entry per graphic, so a button with a background and a label that both
    // take raycasts is listed twice and picked twice as often. Elements lying on top are not
    // considered, so a press may land on one of those instead.
    for (Graphic* g : GameObject::FindObjectsOfType<Graphic>()) {
        if (g->raycastTarget && TakesPresses(g->gameObject())) out.push_back(g->gameObject());
    }
    return out;
}

// A point behind the camera can still project to valid x and y, hence the test on z.
bool OnScreen(Vector3 s) { return s.z > 0 && s.x >= 0 && s.y >= 0 && s.x < Screen::width() && s.y < Screen::height(); }

struct Choice {
    int weight;
    int what;
};

// Draws an option in proportion to its weight by walking down the list. With weights 40, 30, 18
// and 12, a draw of 75 becomes 35, then 5, which is below 18 and picks the third. The weights must
// add up to at least 1.
int Pick(std::mt19937& rng, std::initializer_list<Choice> choices) {
    int total = 0;
    for (const Choice& c : choices) total += c.weight;
    int r = UniformDraw::Int(rng, 0, total - 1);
    for (const Choice& c : choices) {
        if (r < c.weight) return c.what;
        r -= c.weight;
    }
    return choices.begin()->what;
}
}  // namespace

MonkeyHand::MonkeyHand(uint32_t seed) : rng_(seed) {}

int MonkeyHand::Uniform(int lo, int hi) { return UniformDraw::Int(rng_, lo, hi); }
float MonkeyHand::Uniform(float lo, float hi) { return UniformDraw::Real(rng_, lo, hi); }
bool MonkeyHand::Chance(float p) { return Uniform(0.f, 1.f) < p; }

Vector2 MonkeyHand::RandomPixel() {
    // Values in braces are evaluated from left to right, so x takes its draw before y.
    return {Uniform(0.f, static_cast<float>(Screen::width() - 1)), Uniform(0.f, static_cast<float>(Screen::height() - 1))};
}

Vector2 MonkeyHand::Clamped(Vector2 p) const {
    return {std::clamp(p.x, 0.f, static_cast<float>(Screen::width() - 1)),
            std::clamp(p.y, 0.f, static_cast<float>(Screen::height() - 1))};
}

void MonkeyHand::BeforeFrame() {
    // Planning happens in the same frame the queue is found empty, so no idle frame slips in
    // between gestures. The pointer plans first, which fixes the order in which the lanes draw
    // from the shared generator.
    if (!pointer_.busy()) PlanPointer();
    if (!keys_.busy()) PlanKeys();
    for (Lane* lane : {&pointer_, &keys_}) {
        if (!lane->busy()) continue;
        // An entry without feeds is a frame of rest: nothing is sent, so a key or button already
        // down stays down.
        for (const Feed& f : lane->frames[lane->next]) Play(f);
        ++lane->next;
    }
}

void MonkeyHand::Play(const Feed& f) {
    switch (f.kind) {
        case Feed::Kind::Move: Input::MovePointer(f.at); break;
        // The pointer is moved before the button changes, so that the press or release happens at
        // the planned point and not where the last feed left it.
        case Feed::Kind::Down:
            Input::MovePointer(f.at);
            Input::PressPointer(f.button);
            break;
        case Feed::Kind::Up:
            Input::MovePointer(f.at);
            Input::ReleasePointer(f.button);
            break;
        case Feed::Kind::KeyDown: Input::PressKey(f.key); break;
        case Feed::Kind::KeyUp: Input::ReleaseKey(f.key); break;
        case Feed::Kind::Scroll: Input::Scroll({0, f.notches}); break;
    }
}

std::string MonkeyHand::Doing() const {
    return "pointer: " + (pointer_.busy() ? pointer_.doing : std::string("nothing")) +
           "; keys: " + (keys_.busy() ? keys_.doing : std::string("nothing"));
}

// ---------------------------------------------------------------- the pointer

void MonkeyHand::PlanPointer() {
    // Clears the old frames, the read position and the description together; a leftover position
    // would skip the start of the new gesture.
    pointer_ = {};
    enum { Ui, Piece, Anywhere, Rest };
    // The weights add up to 100, so they read as percentages. When no UI element can be pressed,
    // its 40 go to the random pointer as well, making 58 with Anywhere.
    switch (Pick(rng_, {{40, Ui}, {30, Piece}, {18, Anywhere}, {12, Rest}})) {
        case Ui:
            if (PlanUiPress()) return;
            break;
        case Piece:
            if (PlanPieceDrag()) return;
            break;
        case Rest: {
            const int frames = Uniform(5, 90);
            pointer_.frames.resize(static_cast<size_t>(frames));
            pointer_.doing = "resting " + std::to_string(frames) + " frames";
            return;
        }
        default: break;
    }
    PlanRandomPointer();
}

// Queues hold + 1 entries: with hold at 3 they are Down, Move, Move, Up. Each wandering point is
// taken around the starting point, not the previous one, so the pointer never drifts further than
// wander along either axis.
void MonkeyHand::Press(Vector2 at, int hold, float wander, int button) {
    pointer_.frames.push_back({{Feed::Kind::Down, at, button}});
    Vector2 p = at;
    for (int i = 1; i < hold; ++i) {
        if (wander > 0) p = Clamped(at + Vector2{Uniform(-wander, wander), Uniform(-wander, wander)});
        pointer_.frames.push_back({{Feed::Kind::Move, p, button}});
    }
    pointer_.frames.push_back({{Feed::Kind::Up, p, button}});
}

// The press and release have entries of their own around the moves: with 4 frames, the moves go to
// 25, 50, 75 and 100 percent of the way. Only these moves are clamped, so the caller must pass a
// destination that is already on the screen.
void MonkeyHand::Stroke(Vector2 from, Vector2 to, int frames, bool turnOnTheWay) {
    pointer_.frames.push_back({{Feed::Kind::Down, from}});
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        std::vector<Feed> step{{Feed::Kind::Move, Clamped(from + (to - from) * t)}};
        // The wheel notch shares the frame of the move, so it arrives while the button is down. It
        // comes in about one move out of ten, in either direction.
        if (turnOnTheWay && Chance(0.1f)) step.push_back({Feed::Kind::Scroll, {}, 0, KeyCode::None, Chance(0.5f) ? 1.f : -1.f});
        pointer_.frames.push_back(std::move(step));
    }
    // Held still a moment at the end, as a finger settles, then let go.
    for (int i = Uniform(0, 8); i > 0; --i) pointer_.frames.push_back({{Feed::Kind::Move, to}});
    pointer_.frames.push_back({{Feed::Kind::Up, to}});
}

bool MonkeyHand::PlanUiPress() {
    const std::vector<GameObject*> elements = PressableElements();
    if (elements.empty()) return false;
    GameObject* element = elements[static_cast<size_t>(Uniform(0, static_cast<int>(elements.size()) - 1))];
    Vector2 at;
    // Nothing has been queued up to here, so giving up leaves the lane empty for the fallback.
    if (!UiPressGesture::ScreenPointOf(*element, {Uniform(0.1f, 0.9f), Uniform(0.1f, 0.9f)}, at)) return false;
    pointer_.doing = "pressing '" + element->name + "'";
    enum { Tap, Hold, Stroke };
    switch (Pick(rng_, {{60, Tap}, {25, Hold}, {15, Stroke}})) {
        case Tap: Press(at, Uniform(1, 4), 0); break;
        case Hold: Press(at, Uniform(5, 240), Chance(0.3f) ? 20.f : 0.f); break;
        default:
            pointer_.doing += " and dragging away";
            // The local enumerator Stroke hides the method of that name, hence the explicit this.
            this->Stroke(at, RandomPixel(), Uniform(3, 60), false);
            break;
    }
    return true;
}

bool MonkeyHand::PlanPieceDrag() {
    const Camera* camera = PointerRay::MainCamera();
    if (!camera) return false;
    std::vector<std::pair<DragableItem*, Vector2>> seen;
    for (DragableItem* piece : GameObject::FindObjectsOfType<DragableItem>()) {
        // What counts is the projected position of the piece, not its outline: one whose position
        // is off the screen is left out even if part of it shows.
        const Vector3 s = camera->WorldToScreenPoint(piece->transform()->position());
        if (OnScreen(s)) seen.emplace_back(piece, s.xy());
    }
    if (seen.empty()) return false;
    const auto& [piece, at] = seen[static_cast<size_t>(Uniform(0, static_cast<int>(seen.size()) - 1))];
    // The grab point is a few pixels off the position, and the clamp brings it back for a piece
    // right at the edge.
    const Vector2 from = Clamped(at + Vector2{Uniform(-6.f, 6.f), Uniform(-6.f, 6.f)});
    pointer_.doing = "taking piece '" + piece->gameObject()->name + "'";
    if (Chance(0.15f)) {
        Press(from, Uniform(1, 3), 0);
        return true;
    }
    // Six drags in ten stay near the grab point; the others may end at any pixel.
    const Vector2 to = Chance(0.6f) ? Clamped(from + Vector2{Uniform(-300.f, 300.f), Uniform(-150.f, 200.f)}) : RandomPixel();
    Stroke(from, to, Uniform(4, 90), Chance(0.25f));
    return true;
}

void MonkeyHand::PlanRandomPointer() {
    const int button = Chance(0.05f) ? Uniform(1, 2) : 0;
    const Vector2 at = RandomPixel();
    // Another button always means a press, because Stroke queues its feeds with the default button
    // 0.
    if (button != 0 || Chance(0.5f)) {
        pointer_.doing = "tapping the screen";
        Press(at, Uniform(1, 30), Chance(0.2f) ? 40.f : 0.f, button);
    } else {
        pointer_.doing = "dragging across the screen";
        Stroke(at, RandomPixel(), Uniform(2, 80), Chance(0.1f));
    }
}

// ---------------------------------------------------------------- the keys

void MonkeyHand::PlanKeys() {
    keys_ = {};
    // Keeps the key down for the given number of frames: 3 gives KeyDown, two empty entries and
    // KeyUp, and 1 gives KeyDown with KeyUp in the next frame.
    auto hold = [this](KeyCode key, int frames, const char* what) {
        keys_.frames.push_back({{Feed::Kind::KeyDown, {}, 0, key}});
        for (int i = 1; i < frames; ++i) keys_.frames.emplace_back();
        keys_.frames.push_back({{Feed::Kind::KeyUp, {}, 0, key}});
        keys_.doing = std::string(what) + " for " + std::to_string(frames) + " frames";
    };
    enum { Gas, Brake, Escape, Turn, Undo, Modes, Arrows, Other, Wheel, Rest };
    // These weights add up to 100 too, so the gas key is held in about a quarter of the gestures
    // and the lane rests in about a third.
    switch (Pick(rng_, {{26, Gas}, {8, Brake}, {6, Escape}, {6, Turn}, {4, Undo}, {3, Modes},
                        {5, Arrows}, {2, Other}, {5, Wheel}, {35, Rest}})) {
        case Gas: hold(Chance(0.5f) ? KeyCode::RightArrow : KeyCode::D, Uniform(20, 400), "holding the gas key"); break;
        case Brake: hold(Chance(0.5f) ? KeyCode::LeftArrow : KeyCode::A, Uniform(10, 200), "holding the brake key"); break;
        case Escape: hold(KeyCode::Escape, Uniform(1, 3), "pressing Escape"); break;
        case Turn: hold(Chance(0.5f) ? KeyCode::Q : KeyCode::E, Uniform(1, 20), "turning with Q/E"); break;
        case Undo:
            if (Chance(0.5f)) {
                hold(KeyCode::U, 1, "undoing with U");
            } else {
                keys_.frames.push_back({{Feed::Kind::KeyDown, {}, 0, KeyCode::LeftControl}});
                // Z goes down and up within one frame, while Control is held from the frame before
                // until the frame after.
                keys_.frames.push_back({{Feed::Kind::KeyDown, {}, 0, KeyCode::Z}, {Feed::Kind::KeyUp, {}, 0, KeyCode::Z}});
                keys_.frames.push_back({{Feed::Kind::KeyUp, {}, 0, KeyCode::LeftControl}});
                keys_.doing = "undoing with Ctrl+Z";
            }
            break;
        case Modes: hold(Chance(0.5f) ? KeyCode::W : KeyCode::S, 1, "switching the HUD with W/S"); break;
        case Arrows: hold(Chance(0.5f) ? KeyCode::UpArrow : KeyCode::DownArrow, Uniform(1, 90), "holding an arrow key"); break;
        case Other: {
            const KeyCode others[] = {KeyCode::Return, KeyCode::Space, KeyCode::Tab, KeyCode::Backspace, KeyCode::Delete};
            // The upper index must follow the length of the list above.
            hold(others[Uniform(0, 4)], Uniform(1, 5), "pressing another key");
            break;
        }
        case Wheel: {
            // All the notches, 1 to 3 in either direction, arrive in a single frame.
            const float notches = static_cast<float>(Uniform(1, 3)) * (Chance(0.5f) ? 1.f : -1.f);
            keys_.frames.push_back({{Feed::Kind::Scroll, {}, 0, KeyCode::None, notches}});
            keys_.doing = "turning the wheel";
            break;
        }
        default: {
            const int frames = Uniform(10, 240);
            keys_.frames.resize(static_cast<size_t>(frames));
            keys_.doing = "resting " + std::to_string(frames) + " frames";
            break;
        }
    }
}
