/*
 * Collects extras and test devices, then copies them into a request that later builder changes do
 * not affect.
 */
#include "platform/ads/AdRequest.h"

AdRequest::Builder& AdRequest::Builder::AddExtra(const std::string& key, const std::string& value) {
    // A repeated key keeps its last value.
    extras_[key] = value;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddTestDevice(const std::string& deviceId) {
    testDevices_.push_back(deviceId);
    return *this;
}

AdRequest AdRequest::Builder::Build() const {
    AdRequest request;
    request.extras_ = extras_;
    request.testDevices_ = testDevices_;
    return request;
}
