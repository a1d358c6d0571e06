#pragma once
// Banner sizes in layout pixels at 1280x720. The smart banner is as wide as
// the screen (width 0 stands for that) and 50 pixels high.
struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;

    static AdSize SmartBanner() { return {0, 50, true}; }
    static AdSize Banner() { return {320, 50, false}; }
};

enum class AdPosition { Top, Bottom };
