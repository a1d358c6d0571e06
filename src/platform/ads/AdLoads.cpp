/*
 * Start settles the outcome at once but posts the answer for later, and a ticket number decides
 * whether that answer still counts.
 */
#include "platform/ads/AdLoads.h"

#include "platform/ads/AdNetwork.h"

void AdLoads::Start(const std::string& format, const std::string& adUnitId, const AdRequest& request,
                    bool keepLoaded, Events events) {
    AdNetwork& network = AdNetwork::Get();
    network.Receive({format, adUnitId, request});
    unsigned long long ticket = 0;
    {
        std::lock_guard lock(mutex_);
        if (!keepLoaded) loaded_ = false;
        // A second load makes this 2, so the first load's answer, holding 1, is dropped.
        ticket = ++ticket_;
    }
    const bool filled = !adUnitId.empty() && network.DrawFill();
    const std::string message = adUnitId.empty() ? "Invalid ad unit ID" : "No fill";
    network.Post(network.DrawLatency(), [this, events, ticket, filled, message] {
        // Must come before any use of this or the events: the locked pointer keeps them alive
        // until the answer is done.
        auto owner = events.owner.lock();
        if (!owner) return;
        {
            std::lock_guard lock(mutex_);
            if (ticket != ticket_) return;
            // An ad kept from before survives a no-fill answer.
            loaded_ = loaded_ || filled;
        }
        // Raised after the mutex is released, so a handler may call back into loaded, Take or
        // Start without deadlock.
        if (filled) {
            events.loaded->Raise();
        } else {
            events.failed->Raise(message);
        }
    });
}

void AdLoads::Cancel() {
    std::lock_guard lock(mutex_);
    loaded_ = false;
    // Moving the ticket on makes pending answers stale.
    ++ticket_;
}

bool AdLoads::loaded() const {
    std::lock_guard lock(mutex_);
    return loaded_;
}

bool AdLoads::Take() {
    std::lock_guard lock(mutex_);
    const bool was = loaded_;
    loaded_ = false;
    return was;
}
