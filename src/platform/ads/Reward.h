#pragma once
// What a rewarded video pays when it has been watched to the end, as the ad
// unit is set up on the network: an amount of a named kind.
#include <string>

struct Reward {
    std::string Type;
    double Amount = 0;
};
