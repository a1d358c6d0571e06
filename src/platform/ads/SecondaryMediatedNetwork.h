#pragma once
// The second ad network the SDK mediates: consent reaches it as privacy
// metadata, key "gdpr.consent" with "true" or "false". The stand-in only keeps
// what it was told.
#include <map>
#include <string>

class SecondaryMediatedNetwork {
public:
    struct MetaData {
        std::string category;
        std::map<std::string, std::string> values;
        void Set(const std::string& key, const std::string& value) { values[key] = value; }
    };

    static void SetMetaData(const MetaData& metaData) { metaData_[metaData.category] = metaData; }
    // The last metadata of a category ("privacy"), empty when none came.
    static MetaData metaData(const std::string& category) {
        auto it = metaData_.find(category);
        return it == metaData_.end() ? MetaData{category, {}} : it->second;
    }

private:
    static inline std::map<std::string, MetaData> metaData_;
};
