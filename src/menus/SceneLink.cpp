/*
 * Loads the scene named in sceneName, from a press or from Escape when escapeKey is set; both go
 * through Open, so both click.
 */
#include "menus/SceneLink.h"

#include "menus/MenuSound.h"
#include "platform/ads/AdPlaceholder.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/schema/Schema.h"

void SceneLink::Describe(Schema<SceneLink>& s) {
    s.Field("sceneName", &SceneLink::sceneName);
    s.Field("escapeKey", &SceneLink::escapeKey);
    s.Operation("Open", &SceneLink::Open);
}

// Throws a FieldError naming the field, so a bad name surfaces at loading rather than at the first
// press.
void SceneLink::Validate() const {
    if (!Resources::StaysInside(sceneName)) throw FieldError("field 'sceneName': " + SceneManager::NotInside(sceneName));
}

void SceneLink::Open() {
    MenuSound::Button();
    // A name can be valid yet absent from the build; then the error is logged and the current
    // scene stays.
    if (!SceneManager::SceneExists(sceneName)) {
        Log::Error("no scene '" + sceneName + "' in this build");
        return;
    }
    SceneManager::LoadScene(sceneName);
}

void SceneLink::Update() {
    if (escapeKey && Input::GetKeyDown(KeyCode::Escape) && !AdPlaceholder::IsAnyOpen()) Open();
}
