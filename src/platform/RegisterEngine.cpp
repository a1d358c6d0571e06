/*
 * Fills the engine's registries in one pass: component kinds by name, animated UI properties,
 * application hooks and one command-line option. RegisterEngine is the single entry point and
 * calls the component list first. The hooks are handed to AppHooks as functions and are not called
 * here, so this code settles which ones exist and in what order, while their work happens later.
 * That order carries meaning for start-up, screenshots and run hooks alike, so a new line belongs
 * at a chosen place, not simply at the end.
 */
#include "platform/RegisterEngine.h"

#include "platform/ads/AdPlaceholder.h"
#include "platform/ads/BannerPlaceholder.h"
#include "platform/ads/MobileAds.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/host/AppHooks.h"
#include "platform/host/AppOptions.h"
#include "platform/host/UrlOpener.h"
#include "platform/object/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/MotorDriver.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/VirtualCamera.h"
#include "platform/run/DumpHook.h"
#include "platform/run/RecordHook.h"
#include "platform/run/ReplayHook.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiAnimatedProperties.h"
#include "platform/ui/UiSystem.h"

namespace {

// Every component kind of the engine, one line each, by folder, sorted.
void RegisterEngineComponents() {
    // ads/
    RegisterComponent<AdPlaceholder>("AdPlaceholder");
    // The template argument picks the type and the string is the name it is registered under; the
    // two are spelled alike throughout this list, so a renamed type needs both changed.
    RegisterComponent<BannerPlaceholder>("BannerPlaceholder");
    // animation/
    RegisterComponent<Animator>("Animator");
    // audio/
    RegisterComponent<AudioSource>("AudioSource");
    // object/
    RegisterComponent<Transform>("Transform");
    // physics/
    RegisterComponent<BoxCollider>("BoxCollider");
    // The 2D kinds are types of their own beside BoxCollider and Rigidbody, and each needs its own
    // line.
    RegisterComponent<BoxCollider2D>("BoxCollider2D");
    RegisterComponent<CircleCollider2D>("CircleCollider2D");
    RegisterComponent<EdgeCollider2D>("EdgeCollider2D");
    RegisterComponent<HingeJoint2D>("HingeJoint2D");
    RegisterComponent<MotorDriver>("MotorDriver");
    RegisterComponent<PolygonCollider2D>("PolygonCollider2D");
    RegisterComponent<Rigidbody>("Rigidbody");
    RegisterComponent<Rigidbody2D>("Rigidbody2D");
    RegisterComponent<WheelJoint2D>("WheelJoint2D");
    // render/
    RegisterComponent<Camera>("Camera");
    RegisterComponent<CameraBrain>("CameraBrain");
    RegisterComponent<MeshFilter>("MeshFilter");
    RegisterComponent<MeshRenderer>("MeshRenderer");
    RegisterComponent<ParticleBurst>("ParticleBurst");
    RegisterComponent<SpriteRenderer>("SpriteRenderer");
    RegisterComponent<TextMesh>("TextMesh");
    RegisterComponent<VirtualCamera>("VirtualCamera");
    // ui/
    RegisterComponent<Button>("Button");
    RegisterComponent<Canvas>("Canvas");
    RegisterComponent<CanvasGroup>("CanvasGroup");
    RegisterComponent<EventSystem>("EventSystem");
    RegisterComponent<EventTrigger>("EventTrigger");
    RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RegisterComponent<Image>("Image");
    RegisterComponent<RectTransform>("RectTransform");
    RegisterComponent<RichText>("RichText");
    RegisterComponent<StackLayout>("StackLayout");
    RegisterComponent<Text>("Text");
    RegisterComponent<Toggle>("Toggle");
}

}  // namespace

void RegisterEngine() {
    // The flag lives as long as the process and is set before any work, so even a call made from
    // within the registration below returns at once. Without it a second call would add each hook
    // again, and a start-up step such as AudioSystem::Install would be listed twice.
    static bool done = false;
    if (done) return;
    done = true;

    RegisterEngineComponents();
    UiAnimatedProperties::Add();

    // Start-up, in this order once the engine exists: the world is drawn before the canvases.
    AppHooks::AddStartup(MobileAds::ApplyOptions);
    // Install is passed by name, without parentheses: calling it here would run it before the
    // engine exists.
    AppHooks::AddStartup(UrlOpener::Install);
    AppHooks::AddStartup(AudioSystem::Install);
    AppHooks::AddStartup(RenderSystem::Install);
    // Stays behind RenderSystem::Install; swapping the two would put the canvases underneath the
    // world.
    AppHooks::AddStartup(UiSystem::Install);

    // Screenshot providers, the first that writes the picture wins: the physics drawing
    // answers --debug-draw, which the renderer's picture does not show yet.
    AppHooks::AddScreenshot(PhysicsDebugDraw::WriteScreenshot);
    // The fallback picture, reached when the physics drawing has written none. Placed first, it
    // would win even under --debug-draw and the physics drawing would be lost.
    AppHooks::AddScreenshot(RenderSystem::WriteScreenshot);

    // Run hooks, made and called in this order.
    AppHooks::AddRunHook(DumpHook::FromOptions);
    // Each FromOptions is likewise handed over uncalled, so no option is read at this point.
    // Moving one of these lines changes both when its hook is made and when it is called.
    AppHooks::AddRunHook(RecordHook::FromOptions);
    AppHooks::AddRunHook(ReplayHook::FromOptions);

    // The value is a fraction, not a percentage: 0.25 fills about one request in four. The range
    // and default stand here only as help text, so editing them does not change what the ad
    // service does; keep the two in step.
    AppOptions::AddGameOption("--ad-fill", "SHARE", "share of ad requests the stand-in network fills, 0..1 (default 1); 0: none");
}
