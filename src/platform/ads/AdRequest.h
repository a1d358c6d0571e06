#pragma once
// One ad request: the extras the network reads (such as "npa" = "1", asking
// for non-personalised ads) and the test devices, whose requests get test
// ads. Built with AdRequest::Builder; a request is plain data and may be
// copied to the network's thread.
#include <map>
#include <string>
#include <vector>

class AdRequest {
public:
    class Builder {
    public:
        Builder& AddExtra(const std::string& key, const std::string& value);
        Builder& AddTestDevice(const std::string& deviceId);
        AdRequest Build() const;

    private:
        std::map<std::string, std::string> extras_;
        std::vector<std::string> testDevices_;
    };

    const std::map<std::string, std::string>& extras() const { return extras_; }
    const std::vector<std::string>& testDevices() const { return testDevices_; }

private:
    std::map<std::string, std::string> extras_;
    std::vector<std::string> testDevices_;
};
