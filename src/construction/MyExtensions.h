#pragma once
// List operations. Shuffle puts a list's elements in a uniformly random order
// in place (Fisher-Yates, drawing from the calling thread's generator); a
// list of 0 or 1 elements is left alone and draws nothing. The level
// controller mixes its piece palette with it.
#include <utility>
#include <vector>

#include "construction/ThreadSafeRandom.h"

class MyExtensions {
public:
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        ThreadSafeRandom::Generator* rng = nullptr;
        int n = static_cast<int>(list.size());
        while (n > 1) {
            if (!rng) rng = &ThreadSafeRandom::ThisThreadsRandom();
            const int k = rng->Next(n);
            --n;
            std::swap(list[k], list[n]);
        }
    }
};
