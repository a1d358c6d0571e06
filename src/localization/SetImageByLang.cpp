/*
 * Puts the picture for the manager's current language on the object's Image. Awake finds the
 * image, and both Awake and Update choose through Choose, which records the language it applied.
 * Update compares that record with the manager's language each frame.
 */
#include "localization/SetImageByLang.h"

#include "platform/schema/Schema.h"
#include "platform/ui/Image.h"
#include "progression/GeneralManager.h"

void SetImageByLang::Describe(Schema<SetImageByLang>& s) {
    s.Field("langImages", &SetImageByLang::langImages);
    s.Field("setnativeSize", &SetImageByLang::setnativeSize);
}

void SetImageByLang::Awake() {
    image_ = GetComponent<Image>();
    Choose();
}

void SetImageByLang::Update() {
    const GeneralManager* manager = GeneralManager::Instance.get();
    if (!imgChanged || (manager && language_ != manager->language_)) Choose();
}

void SetImageByLang::Choose() {
    const GeneralManager* manager = GeneralManager::Instance.get();
    // imgChanged stays false here, so Update keeps trying each frame until a manager exists.
    if (!manager) return;
    language_ = manager->language_;
    Image* image = image_.get();
    for (const LangImage& entry : langImages) {
        if (entry.languageCode != language_ || !image) continue;
        image->sprite = entry.sp;
        if (setnativeSize) image->SetNativeSize();
    }
    imgChanged = true;
}
