#pragma once
// The engine's state as JSON, for tests and debugging: the frame count and the
// clocks, then every loaded scene (the one of objects that survive loads
// first) with every object that is not being destroyed, inactive ones too, in
// hierarchy order: its path, tag, layer, active flags, world pose and each
// component's described fields. Equal runs give equal dumps.
#include <string>

#include <nlohmann/json_fwd.hpp>

class StateDump {
public:
    static nlohmann::ordered_json Take();
    // Throws RunError when the file cannot be written.
    static void Write(const std::string& file);
};
