#pragma once
// A view of one value in a recipe file that knows where it is
// ("clips.crash_clip.layers[2].freq"), so every complaint names the file and
// the place. An object remembers which fields were read, so a misspelt field
// is reported instead of being silently ignored.
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace synth {

class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RecipeNode {
public:
    RecipeNode(const nlohmann::json& value, std::string file, std::string path);

    const std::string& Path() const { return path_; }
    const std::string& File() const { return file_; }
    const nlohmann::json& Value() const { return *value_; }
    [[noreturn]] void Fail(std::string_view message) const;

    // Object access; the node must be an object.
    bool Has(std::string_view key) const;
    RecipeNode Field(std::string_view key);
    std::optional<RecipeNode> OptionalField(std::string_view key);
    std::vector<std::pair<std::string, RecipeNode>> Members();
    // Fails on the first field that no one asked for ("comment" is always allowed).
    void RejectUnknownFields() const;

    // Array access; the node must be an array.
    std::vector<RecipeNode> Items() const;

    double AsNumber() const;
    // `min` is inclusive unless `minExclusive`.
    double AsNumberAtLeast(double min, bool minExclusive) const;
    std::string AsString() const;
    bool AsBool() const;

    // Field shorthands: the fallback applies when the field is absent.
    double Number(std::string_view key, double fallback, double min, bool minExclusive = false);
    std::optional<double> OptionalNumber(std::string_view key, double min, bool minExclusive = false);

private:
    RecipeNode Child(const nlohmann::json& value, std::string path) const;
    void ExpectObject() const;

    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
    std::shared_ptr<std::set<std::string, std::less<>>> used_;
};

}  // namespace synth
