#pragma once
// Entry i of one of the progression manager's picture lists (by character or
// by cargo type), or none when the list has no such entry: a level whose
// quest names a character or cargo type without a picture keeps the picture
// its scene shows.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/render/Sprite.h"

template <class Entry>
std::shared_ptr<Sprite> PictureAt(const std::vector<Entry>& list, int i) {
    if (i < 0 || static_cast<size_t>(i) >= list.size()) return nullptr;
    if constexpr (std::is_same_v<Entry, std::string>) {
        return Sprite::Load(list[static_cast<size_t>(i)]);
    } else {
        return list[static_cast<size_t>(i)];
    }
}
