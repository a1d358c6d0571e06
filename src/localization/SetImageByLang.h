#pragma once
// A localized picture: shows, on its object's image, the picture listed for
// the language in use (GeneralManager's language_), and chooses again within
// a frame whenever that language changes. With several entries for one
// language the last one wins; with none the image keeps its picture.
#include <vector>

#include "localization/LangImage.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Image;

class SetImageByLang : public Component {
public:
    std::vector<LangImage> langImages;
    bool setnativeSize = false;

    void Awake() override;
    void Update() override;
    static void Describe(Schema<SetImageByLang>& s);

private:
    void Choose();

    bool imgChanged = false;
    Texts::LanguageCode language_ = Texts::LanguageCode::EN;
    Ref<Image> image_;
};
