/*
 * Reads replay files into a list of input events and writes such a list back as text. Load brings
 * in the bytes under a size cap, Parse turns JSON trouble into ReplayError, and ReadDocument
 * checks the document and walks its events. For each event an EventReader first settles the kind
 * and refuses stray fields, then ReadKind fills in the members that kind uses. ToText is the way
 * back and writes the same field names, so a change to the format has to be made on both sides.
 */
#include "platform/run/Replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/run/ReplayError.h"
#include "platform/core/KeyNames.h"
#include "platform/schema/JsonReader.h"

using nlohmann::json;

namespace {
// Each kind names itself by the one field it alone has, with the fields it needs.
struct EventShape {
    const char* name;
    ReplayEvent::Kind kind;
    std::set<std::string> fields;  // beside "t" and the kind's own field
};
// Listing a field here only permits it. ReadKind demands the required ones by reading them, which
// is how the optional "letter" can stand beside "down".
const EventShape kKinds[] = {
    {"key", ReplayEvent::Kind::Key, {"down", "letter"}},
    {"pointer", ReplayEvent::Kind::Pointer, {"x", "y"}},
    {"press", ReplayEvent::Kind::Press, {}},
    {"drag", ReplayEvent::Kind::Drag, {"to"}},
    {"rotate", ReplayEvent::Kind::Rotate, {}},
    {"wheel", ReplayEvent::Kind::Wheel, {}},
};

// Typed access to one event's fields, where each failed check throws with the file and the event's
// index. It borrows the file name and the JSON, so both must outlive it.
class EventReader {
public:
    EventReader(const std::string& file, size_t index, const json& j) : file_(file), index_(index), j_(j) {}

    // Being noreturn, it lets the callers below use a value straight after its check, without an
    // else.
    [[noreturn]] void Fail(const std::string& what) const { throw ReplayError(file_, index_, what); }

    const json& Field(const std::string& name) const {
        auto it = j_.find(name);
        if (it == j_.end()) Fail("missing field '" + name + "'");
        return *it;
    }
    double Number(const std::string& name) const {
        const json& v = Field(name);
        if (!v.is_number() || !std::isfinite(v.get<double>())) Fail("'" + name + "' must be a number");
        return v.get<double>();
    }
    // A number the game keeps as a float: narrowing 1e300 would give infinity.
    float Single(const std::string& name) const {
        const std::optional<float> v = JsonReader::Float(Field(name));
        if (!v) Fail("'" + name + "' must be a number within a float's range");
        return *v;
    }
    std::string Text(const std::string& name) const {
        const json& v = Field(name);
        if (!v.is_string() || v.get<std::string>().empty()) Fail("'" + name + "' must be a non-empty string");
        return v.get<std::string>();
    }
    bool Has(const std::string& name) const { return j_.contains(name); }
    bool Flag(const std::string& name) const {
        const json& v = Field(name);
        if (!v.is_boolean()) Fail("'" + name + "' must be true or false");
        return v.get<bool>();
    }

    // Finds the one kind whose name is among the fields, then refuses whatever that kind does not
    // list. An event with both "key" and "press" fails as having two kinds; one with "wheel" and
    // "x" fails on the unknown field 'x'.
    const EventShape& Kind() const {
        const EventShape* found = nullptr;
        for (const EventShape& k : kKinds) {
            if (!j_.contains(k.name)) continue;
            if (found) Fail(std::string("has two kinds, '") + found->name + "' and '" + k.name + "'");
            found = &k;
        }
        // The message lists the fields that were there, so a misspelt kind is easy to spot: {"t":
        // 0, "pres": "Go"} reports (fields 'pres').
        if (!found) {
            std::string fields;
            for (const auto& [name, value] : j_.items()) {
                if (name != "t") fields += (fields.empty() ? "'" : ", '") + name + "'";
            }
            Fail("unknown kind" + (fields.empty() ? std::string() : " (fields " + fields + ")") +
                 ": an event is one of key, pointer, press, drag, rotate, wheel");
        }
        for (const auto& [name, value] : j_.items()) {
            if (name != "t" && name != found->name && !found->fields.count(name)) {
                Fail("unknown field '" + name + "' for a " + found->name + " event");
            }
        }
        return *found;
    }

private:
    const std::string& file_;
    size_t index_;
    const json& j_;
};

// Expects the shape that Kind returned for the same event. Members that belong to other kinds keep
// their defaults.
void ReadKind(const EventReader& r, const EventShape& shape, ReplayEvent& e) {
    e.kind = shape.kind;
    switch (shape.kind) {
        case ReplayEvent::Kind::Key: {
            const std::string name = r.Text("key");
            e.key = KeyNames::FromName(name);
            if (e.key == KeyCode::None) r.Fail("unknown key '" + name + "' (keys use SDL's names: Right, Left, A, Escape, ...)");
            e.down = r.Flag("down");
            if (r.Has("letter")) {
                const std::string letter = r.Text("letter");
                e.letter = KeyNames::FromName(letter);
                if (e.letter == KeyCode::None) r.Fail("unknown letter '" + letter + "' (SDL's key names, as for 'key')");
            }
            break;
        }
        case ReplayEvent::Kind::Pointer: {
            const std::string action = r.Text("pointer");
            if (action == "down") e.pointer = ReplayEvent::PointerAction::Down;
            else if (action == "move") e.pointer = ReplayEvent::PointerAction::Move;
            else if (action == "up") e.pointer = ReplayEvent::PointerAction::Up;
            else r.Fail("'pointer' must be down, move or up, not '" + action + "'");
            const double x = r.Number("x"), y = r.Number("y");
            // The range is half open: 0 is on the screen and 1280 is not. The check runs on the
            // doubles, before they are narrowed to float.
            if (x < 0 || x >= Replay::kScreenWidth || y < 0 || y >= Replay::kScreenHeight) {
                r.Fail("pointer position outside the 1280x720 screen");
            }
            e.position = {static_cast<float>(x), static_cast<float>(y)};
            break;
        }
        case ReplayEvent::Kind::Press: e.target = r.Text("press"); break;
        case ReplayEvent::Kind::Drag: {
            e.target = r.Text("drag");
            const json& to = r.Field("to");
            // The list's form is checked before its values are converted, so a wrong form and a
            // number too large for a float get different messages.
            if (!to.is_array() || to.size() != 2 || !to[0].is_number() || !to[1].is_number()) {
                r.Fail("'to' must be a world position [x, y]");
            }
            const std::optional<float> x = JsonReader::Float(to[0]), y = JsonReader::Float(to[1]);
            if (!x || !y) r.Fail("'to' must be a world position [x, y] within a float's range");
            e.to = {*x, *y};
            break;
        }
        case ReplayEvent::Kind::Rotate: e.angle = r.Single("rotate"); break;
        case ReplayEvent::Kind::Wheel: e.notches = r.Single("wheel"); break;
    }
}

// The inverse of the action names ReadKind accepts; the two must stay in step.
const char* PointerName(ReplayEvent::PointerAction a) {
    switch (a) {
        case ReplayEvent::PointerAction::Down: return "down";
        case ReplayEvent::PointerAction::Up: return "up";
        default: return "move";
    }
}

// Five decimals keep recorded times and pixels readable without moving them to another frame.
double Rounded(double v) { return std::round(v * 100000.0) / 100000.0; }
}  // namespace

// Throws ReplayError when the path cannot be used or the file is too large. A missing file passes
// both type checks and is reported by the failed open.
Replay Replay::Load(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) throw ReplayError(path.string(), "is a folder, not a replay file");
    // Opening a pipe, for one, could wait for a writer that never comes, so the type is checked
    // before the open.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw ReplayError(path.string(), "is not a regular file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReplayError(path.string(), "cannot be read");
    // Read up to one byte past the cap, so a file that grew since its size was asked still stops
    // there. The buffer starts at the file's size and grows only while the file goes on: a replay
    // is a few kilobytes, and a buffer the cap's size would cost more to clear than to play.
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    std::string text;
    std::size_t filled = 0;
    // One byte more than the reported size lets a single read find the end. A file of 3000 bytes
    // gets room for 3001, the read stops at 3000 and the loop ends. Had it grown to 5000, the
    // first read fills all 3001 and the next has room for 6002. Without a known size the buffer
    // starts at 65536 bytes.
    for (std::size_t room = sizeError ? 1 << 16 : std::min(size, kMaxFileBytes) + 1;; room *= 2) {
        text.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(room, kMaxFileBytes + 1)));
        in.read(text.data() + filled, static_cast<std::streamsize>(text.size() - filled));
        filled += static_cast<std::size_t>(in.gcount());
        // A buffer that was not filled means the file ended or a read failed; a full one beyond
        // the cap means the file is too large.
        if (filled < text.size() || text.size() > kMaxFileBytes) break;
    }
    // Cuts off the unused zero bytes at the end, which would otherwise be parsed as part of the
    // JSON.
    text.resize(filled);
    if (text.size() > kMaxFileBytes) {
        throw ReplayError(path.string(), "is larger than the " + std::to_string(kMaxFileBytes >> 20) + " MB a replay may have");
    }
    return Parse(text, path.string());
}

Replay Replay::Parse(const std::string& text, const std::string& file) {
    try {
        return JsonReader::Guard(file, [&] { return ReadDocument(JsonReader::Parse(text, file), file); });
    } catch (const JsonError& e) {
        // The reader's message names the file first; ReplayError puts it there again.
        const std::string what = e.what();
        // With file "a.json", a message "a.json: bad token" is cut to "bad token". A message
        // without the prefix is kept whole.
        const std::string prefix = file + ": ";
        throw ReplayError(file, "not valid JSON: " + (what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what));
    }
}

Replay Replay::ReadDocument(const json& doc, const std::string& file) {
    if (!doc.is_object()) throw ReplayError(file, "a replay is a JSON object");
    for (const auto& [name, value] : doc.items()) {
        if (name != "version" && name != "frameTime" && name != "events") {
            throw ReplayError(file, "unknown field '" + name + "'");
        }
    }
    Replay r;
    r.file = file;
    // Each field is tested with contains first, because indexing a const JSON object by a key it
    // lacks is undefined.
    if (!doc.contains("version")) throw ReplayError(file, "missing field 'version'");
    if (doc["version"] != kVersion) throw ReplayError(file, "'version' must be 1");
    if (!doc.contains("frameTime")) throw ReplayError(file, "missing field 'frameTime'");
    // Checked as the float it is kept in: 1e-50 s would be a frame time of 0.
    const std::optional<float> ft = JsonReader::Float(doc["frameTime"]);
    // Written as !(*ft > 0) rather than *ft <= 0, the test also turns down a NaN. Past this point
    // the division by frameTime below cannot be by zero.
    if (!ft || !(*ft > 0) || *ft > 1) throw ReplayError(file, "'frameTime' must be seconds in (0, 1]");
    r.frameTime = *ft;
    if (!doc.contains("events")) throw ReplayError(file, "missing field 'events'");
    const json& events = doc["events"];
    if (!events.is_array()) throw ReplayError(file, "'events' must be a list");
    // Times may repeat, so several events can share a frame, but they may not go back. Starting
    // from 0 lets the first event stand at time 0.
    double previous = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        if (!events[i].is_object()) throw ReplayError(file, i, "an event is a JSON object");
        EventReader reader(file, i, events[i]);
        ReplayEvent e;
        e.index = i;
        e.t = reader.Number("t");
        if (e.t < 0) reader.Fail("'t' must not be negative");
        if (e.t < previous) reader.Fail("'t' goes backwards (" + std::to_string(e.t) + " after " + std::to_string(previous) + ")");
        previous = e.t;
        // Rounding to the nearest frame absorbs small errors in written times: with a frame time
        // of 0.02, t = 0.05999 gives 2.9995 and so frame 3, where truncation would give 2.
        const double frame = std::round(e.t / r.frameTime);
        // Tested while still a double, since converting a value too large for the integer type is
        // undefined.
        if (!(frame <= static_cast<double>(kLastFrame))) {
            reader.Fail("'t' is later than the last frame a replay can count (" + std::to_string(kLastFrame) + ")");
        }
        e.frame = static_cast<long long>(frame);
        ReadKind(reader, reader.Kind(), e);
        r.events.push_back(std::move(e));
    }
    return r;
}

// Builds the outer object by hand and leaves each event to the JSON library, which takes care of
// quoting names.
std::string Replay::ToText() const {
    // One event a line, so that recordings read and diff well.
    char seconds[32];
    // A frame time of 0.02 is written as 0.02, although the float holds a value slightly below it.
    std::snprintf(seconds, sizeof seconds, "%.7g", frameTime);  // a float's digits, not its binary tail
    std::string out = "{\"version\": " + std::to_string(kVersion) + ", \"frameTime\": " + seconds +
                      ",\n \"events\": [";
    for (size_t i = 0; i < events.size(); ++i) {
        const ReplayEvent& e = events[i];
        // The ordered variant keeps fields as they are added, so "t" leads each line; the plain
        // json type would sort them by name.
        nlohmann::ordered_json j;
        j["t"] = Rounded(e.t);
        switch (e.kind) {
            case ReplayEvent::Kind::Key:
                j["key"] = KeyNames::Name(e.key);
                j["down"] = e.down;
                // Left out when there is none, as ReadKind refuses a letter that does not name a
                // key.
                if (e.letter != KeyCode::None) j["letter"] = KeyNames::Name(e.letter);
                break;
            case ReplayEvent::Kind::Pointer:
                j["pointer"] = PointerName(e.pointer);
                j["x"] = Rounded(e.position.x);
                j["y"] = Rounded(e.position.y);
                break;
            case ReplayEvent::Kind::Press: j["press"] = e.target; break;
            case ReplayEvent::Kind::Drag:
                j["drag"] = e.target;
                j["to"] = {e.to.x, e.to.y};
                break;
            case ReplayEvent::Kind::Rotate: j["rotate"] = e.angle; break;
            case ReplayEvent::Kind::Wheel: j["wheel"] = e.notches; break;
        }
        // The comma goes before every event but the first, so there is none after the last, and an
        // empty recording still gives a valid empty list.
        out += (i ? ",\n  " : "\n  ") + j.dump();
    }
    out += "\n]}\n";
    return out;
}
