#pragma once
// On the construction-zone object, whose children are the pieces: when the
// level starts (after every object's creation, so after the level controller
// has shuffled its palette) it names the pieces "0", "1", ... from left to
// right by world x (equal x keeps child order) and gives each the next colour
// of GameManager::pieceColors, starting again at the first colour when there
// are more pieces than colours. The palette holds at least one colour.
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

template <class T>
class Schema;

class ZonaConstInitColorOrder : public Component {
private:
    int i = 0;                              // palette cursor: the next colour to give
    std::vector<Ref<GameObject>> elemsNormal;  // kept for content
    std::vector<Ref<GameObject>> elemsByX;     // the pieces sorted by x, built at start

public:
    void Start() override;
    static void Describe(Schema<ZonaConstInitColorOrder>& s);
};
