/*
 * Checks that an event calls its handlers in subscription order and copes with its list being
 * changed, cleared or destroyed during a raise. The tests hold on to the returned Subscription
 * objects, since a handler goes away with the subscription that owns it. Handlers write to local
 * vectors and counters captured by reference, which are compared after the raises.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(EventTest, RaisesInOrderAndNothingWithoutSubscribers) {
    Event<int> event;
    event.Raise(1);  // nobody listens: nothing happens
    std::vector<std::string> calls;
    Subscription a = event.Subscribe([&](int v) { calls.push_back(std::string("a") += std::to_string(v)); });
    Subscription b = event.Subscribe([&](int v) { calls.push_back(std::string("b") += std::to_string(v)); });
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));
    EXPECT_EQ(event.SubscriberCount(), 2u);
    {
        // Moving hands over the ownership: a turns inactive, but its handler stays subscribed
        // until moved is destroyed.
        Subscription moved = std::move(a);
        EXPECT_FALSE(a.Active());
        EXPECT_TRUE(moved.Active());
    }  // moved goes out of scope: handler a is gone
    calls.clear();
    event.Raise(3);
    EXPECT_EQ(calls, std::vector<std::string>{"b3"});
}

// Handlers remove themselves, remove handlers not yet called, add new ones and
// raise again, all during one raise.
TEST(EventTest, HandlersChangeTheListDuringARaise) {
    Event<> event;
    std::vector<std::string> calls;
    Subscription self, victim, added, reentrant;
    int depth = 0;
    self = event.Subscribe([&] {
        calls.push_back("self");
        self.Reset();  // releases the lambda that is running
    });
    reentrant = event.Subscribe([&] {
        calls.push_back("reentrant");
        // Raises again on the first call only; without the counter the handler would recurse
        // forever.
        if (depth++ == 0) {
            event.Raise();
        }
    });
    Subscription killer = event.Subscribe([&] {
        calls.push_back("killer");
        victim.Reset();
        // killer runs twice in the first raise, so this keeps a second handler from replacing the
        // first.
        if (!added.Active()) {
            // Enough new handlers to move the list while it is walked.
            added = event.Subscribe([&] { calls.push_back("added"); });
            for (int i = 0; i < 64; ++i) {
                event.Subscribe([] {}).Reset();
            }
        }
    });
    victim = event.Subscribe([&] { calls.push_back("victim"); });

    event.Raise();
    // The nested raise no longer finds self and gives reentrant, killer; then the outer raise goes
    // on with its own killer.
    const std::vector<std::string> first{"self", "reentrant", "reentrant", "killer", "killer"};
    EXPECT_EQ(calls, first) << "victim removed before its turn; added waits for the next raise";
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"reentrant", "killer", "added"}));
    EXPECT_EQ(event.SubscriberCount(), 3u);
}

TEST(EventTest, SubscriptionsOutliveTheirEventAndTheEventMayDieInAHandler) {
    Subscription survivor;
    {
        Event<> event;
        survivor = event.Subscribe([] {});
        EXPECT_TRUE(survivor.Active());
    }
    EXPECT_FALSE(survivor.Active());
    survivor.Reset();  // harmless

    auto owned = std::make_unique<Event<>>();
    int after = 0;
    // Destroys the event, and with it this running lambda, while Raise is still on the stack.
    Subscription killer = owned->Subscribe([&] { owned.reset(); });
    Subscription later = owned->Subscribe([&] { ++after; });
    owned->Raise();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(after, 0) << "a destroyed event calls nobody else";
}

TEST(EventTest, ClearDropsEveryHandler) {
    Event<const std::string&> event;
    int calls = 0;
    Subscription s = event.Subscribe([&](const std::string&) { ++calls; });
    // s stays in scope, so the handler is dropped although its subscription was not released.
    event.Clear();
    event.Raise("x");
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(event.HasSubscribers());
}

}  // namespace
}  // namespace engine
