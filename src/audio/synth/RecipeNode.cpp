/*
 * Wraps a JSON value with its file and dotted path, and checks its kind on every typed read.
 * Callers fetch fields through Field, OptionalField, Members or the number shorthands, which
 * record the key as used, and then call RejectUnknownFields to report whatever was not asked for.
 * Failed checks end in Fail, which throws a RecipeError. The JSON document is held by pointer and
 * must outlive its nodes.
 */
#include "audio/synth/RecipeNode.h"

#include <nlohmann/json.hpp>

namespace synth {

namespace {
std::string JoinKey(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// to_string writes six decimals, so 0.500000 is cut to 0.5, and 60.000000 loses its point as well
// and becomes 60.
std::string Format(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}
}  // namespace

// Copies of a node share one used_ set, so a field read through a copy counts for the original
// too; a node made afresh for the same value starts with an empty set.
RecipeNode::RecipeNode(const nlohmann::json& value, std::string file, std::string path)
    : value_(&value),
      file_(std::move(file)),
      path_(std::move(path)),
      used_(std::make_shared<std::set<std::string, std::less<>>>()) {}

RecipeNode RecipeNode::Child(const nlohmann::json& value, std::string path) const {
    return RecipeNode(value, file_, std::move(path));
}

void RecipeNode::Fail(std::string_view message) const {
    std::string text = file_ + ": ";
    if (!path_.empty()) {
        text += path_ + ": ";
    }
    text += message;
    throw RecipeError(text);
}

void RecipeNode::ExpectObject() const {
    if (!value_->is_object()) {
        Fail("expected an object");
    }
}

// Does not mark the key as used, so a field that is only tested here is still rejected as unknown.
bool RecipeNode::Has(std::string_view key) const {
    ExpectObject();
    return value_->contains(key);
}

RecipeNode RecipeNode::Field(std::string_view key) {
    auto field = OptionalField(key);
    if (!field) {
        Fail("missing field \"" + std::string(key) + "\"");
    }
    return *field;
}

std::optional<RecipeNode> RecipeNode::OptionalField(std::string_view key) {
    ExpectObject();
    // Marked before the lookup: asking for a field is what makes it known, whether or not it is
    // there.
    used_->emplace(key);
    auto it = value_->find(key);
    if (it == value_->end()) {
        return std::nullopt;
    }
    return Child(*it, JoinKey(path_, key));
}

std::vector<std::pair<std::string, RecipeNode>> RecipeNode::Members() {
    ExpectObject();
    std::vector<std::pair<std::string, RecipeNode>> members;
    for (const auto& [key, value] : value_->items()) {
        used_->emplace(key);
        members.emplace_back(key, Child(value, JoinKey(path_, key)));
    }
    return members;
}

void RecipeNode::RejectUnknownFields() const {
    ExpectObject();
    for (const auto& [key, value] : value_->items()) {
        if (key == "comment") {
            if (!value.is_string()) {
                Child(value, JoinKey(path_, key)).Fail("expected a string");
            }
        } else if (!used_->contains(key)) {
            // The child is made just so that the message carries the field's own path.
            Child(value, JoinKey(path_, key)).Fail("unknown field");
        }
    }
}

std::vector<RecipeNode> RecipeNode::Items() const {
    if (!value_->is_array()) {
        Fail("expected an array");
    }
    std::vector<RecipeNode> items;
    for (std::size_t i = 0; i < value_->size(); ++i) {
        items.push_back(Child((*value_)[i], path_ + "[" + std::to_string(i) + "]"));
    }
    return items;
}

double RecipeNode::AsNumber() const {
    if (!value_->is_number()) {
        Fail("expected a number");
    }
    return value_->get<double>();
}

double RecipeNode::AsNumberAtLeast(double min, bool minExclusive) const {
    double value = AsNumber();
    // The negated comparisons also turn away NaN, which a plain value <= min would let through.
    if (minExclusive && !(value > min)) {
        Fail("must be greater than " + Format(min) + ", got " + Format(value));
    }
    if (!minExclusive && !(value >= min)) {
        Fail("must be at least " + Format(min) + ", got " + Format(value));
    }
    return value;
}

std::string RecipeNode::AsString() const {
    if (!value_->is_string()) {
        Fail("expected a string");
    }
    return value_->get<std::string>();
}

bool RecipeNode::AsBool() const {
    if (!value_->is_boolean()) {
        Fail("expected true or false");
    }
    return value_->get<bool>();
}

// The limit applies to a value that was read, not to the fallback.
double RecipeNode::Number(std::string_view key, double fallback, double min, bool minExclusive) {
    return OptionalNumber(key, min, minExclusive).value_or(fallback);
}

std::optional<double> RecipeNode::OptionalNumber(std::string_view key, double min, bool minExclusive) {
    auto field = OptionalField(key);
    if (!field) {
        return std::nullopt;
    }
    return field->AsNumberAtLeast(min, minExclusive);
}

}  // namespace synth
