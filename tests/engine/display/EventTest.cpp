/*
 * Exercises event delivery through a three-level display tree: phase order, stopping, listener
 * removal, listeners changed in mid-delivery, and typed payloads. Chain builds the tree and its
 * listeners append tags to one shared log, so a single string comparison covers both who was
 * called and in what order. Handler plays a listener object bound by pointer and member function,
 * whose lifetime the tests control. Dispatch is synchronous here: the log or counter is read on
 * the line after the call.
 */
#include <gtest/gtest.h>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/CustomEvent.h"
#include "engine/display/Quad.h"
#include "engine/display/SceneEvent.h"

using namespace engine::display;

namespace {

// Tree of root, mid and leaf. The listeners hold this Chain's address to reach the log, so a Chain
// must stay in place, neither copied nor moved, while its objects can still dispatch.
struct Chain {
    std::shared_ptr<DisplayObjectContainer> root = std::make_shared<DisplayObjectContainer>();
    std::shared_ptr<DisplayObjectContainer> mid = std::make_shared<DisplayObjectContainer>();
    std::shared_ptr<Quad> leaf = std::make_shared<Quad>(1, 1);
    std::string log;
    Chain() {
        root->setName("root"), mid->setName("mid"), leaf->setName("leaf");
        root->addChild(mid);
        mid->addChild(leaf);
    }
    // The tag is built at registration from the object's name, with "^" marking the capture phase,
    // so mid gives "mid^ " or "mid ". It is logged before extra runs, which is why a listener that
    // stops the event still shows up in the log.
    void listen(const std::shared_ptr<DisplayObject>& o, bool capture, std::function<void(Event&)> extra = {}) {
        std::string tag = o->name() + (capture ? "^" : "") + " ";
        o->addEventListener("e", [this, tag, extra](Event& e) {
            log += tag;
            if (extra) extra(e);
        }, capture);
    }
};

// Tests create it with make_shared: together with enable_shared_from_this that lets a weak
// reference be had from the plain pointer given to addEventListener.
class Handler : public std::enable_shared_from_this<Handler> {
public:
    int calls = 0;
    int* heard = nullptr;  // counts calls outside the handler, so they can be read once it is gone
    void onEvent(Event&) {
        ++calls;
        if (heard) ++*heard;
    }
};

}  // namespace

// The leaf hears the event twice, first as the end of the capture walk and then as the target.
// Without bubbling the capture walk from the root still happens; only the "mid root " part on the
// way back is lost.
TEST(Events, CaptureThenTargetThenBubble) {
    Chain c;
    for (auto& o : std::vector<std::shared_ptr<DisplayObject>>{c.root, c.mid, c.leaf}) {
        c.listen(o, true);
        c.listen(o, false);
    }
    c.leaf->dispatchEventWith("e", true);
    EXPECT_EQ(c.log, "root^ mid^ leaf^ leaf mid root ");
    c.log.clear();
    c.leaf->dispatchEventWith("e", false);  // no bubbling unless asked
    EXPECT_EQ(c.log, "root^ mid^ leaf^ leaf ");
}

// Two listeners on mid tell the two kinds of stop apart. stopPropagation lets the second one run
// and spares root, giving "mid mid "; stopImmediatePropagation cuts off the second one as well,
// giving "mid ".
TEST(Events, StopPropagationFinishesTheCurrentObjectOnly) {
    Chain c;
    c.listen(c.mid, false, [](Event& e) { e.stopPropagation(); });
    c.listen(c.mid, false);
    c.listen(c.root, false);
    c.leaf->dispatchEventWith("e", true);
    EXPECT_EQ(c.log, "mid mid ");
    c.log.clear();
    Chain d;
    d.listen(d.mid, false, [](Event& e) { e.stopImmediatePropagation(); });
    d.listen(d.mid, false);
    d.listen(d.root, false);
    EXPECT_FALSE(d.leaf->dispatchEventWith("e", true));
    EXPECT_EQ(d.log, "mid ");
}

TEST(Events, TargetAndCurrentTargetArePinnedAndReported) {
    Chain c;
    std::vector<std::pair<EventDispatcher*, EventDispatcher*>> seen;
    auto record = [&](Event& e) { seen.emplace_back(e.target().get(), e.currentTarget().get()); };
    c.leaf->addEventListener("e", record);
    c.root->addEventListener("e", record);
    c.leaf->dispatchEventWith("e", true);
    ASSERT_EQ(seen.size(), 2u);
    // Taken as base pointers so that they compare with the recorded ones, which are identities
    // only and own nothing.
    EventDispatcher* leaf = c.leaf.get();
    EventDispatcher* root = c.root.get();
    EXPECT_EQ(seen[0].first, leaf);
    EXPECT_EQ(seen[0].second, leaf);
    EXPECT_EQ(seen[1].first, leaf);
    EXPECT_EQ(seen[1].second, root);
}

TEST(Events, RemovalByTokenAndByOwnerAndMember) {
    auto q = std::make_shared<Quad>(1, 1);
    auto h = std::make_shared<Handler>();
    int plain = 0;
    auto token = q->addEventListener("e", [&](Event&) { ++plain; });
    q->addEventListener("e", h.get(), &Handler::onEvent);
    q->addEventListener("e", h.get(), &Handler::onEvent);  // the same key twice is one listener
    q->dispatchEventWith("e");
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(h->calls, 1);
    // One removal is enough although the handler was added twice, because the repeated owner and
    // member made no second entry. The final hasEventListener check would fail if one were left.
    q->removeEventListener("e", token);
    q->removeEventListener("e", h.get(), &Handler::onEvent);
    q->dispatchEventWith("e");
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(h->calls, 1);
    EXPECT_FALSE(q->hasEventListener("e"));
}

TEST(Events, AListenerWhoseOwnerIsGoneDoesNothing) {
    auto q = std::make_shared<Quad>(1, 1);
    int heard = 0;
    auto h = std::make_shared<Handler>();
    // The counter lives in the test's own frame, since h->calls can't be read after the handler is
    // freed.
    h->heard = &heard;
    q->addEventListener("e", h.get(), &Handler::onEvent);
    q->dispatchEventWith("e");
    ASSERT_EQ(heard, 1);
    h.reset();  // freed without removing its listener (ASan would catch a call into it)
    q->dispatchEventWith("e");
    EXPECT_EQ(heard, 1);
}

TEST(Events, ListenersRemovedDuringDeliveryAreSkippedAddedOnesWait) {
    auto q = std::make_shared<Quad>(1, 1);
    std::string log;
    // Captured by reference because the first listener is registered before the token exists; it
    // reads the value only when the dispatch runs.
    EventDispatcher::Token second = 0;
    q->addEventListener("e", [&](Event&) {
        log += "1";
        q->removeEventListener("e", second);
        q->addEventListener("e", [&](Event&) { log += "3"; });
    });
    second = q->addEventListener("e", [&](Event&) { log += "2"; });
    q->dispatchEventWith("e");
    EXPECT_EQ(log, "1");
    log.clear();
    // The second pass logs "1" and then the "3" added during the first pass. It also removes a
    // token that is already gone, which does nothing, and adds another "3" that again has to wait,
    // hence "13" and not "133".
    q->dispatchEventWith("e");
    EXPECT_EQ(log, "13");
}

TEST(Events, CustomEventCarriesItsPayloadAndDoesNotBubbleUnlessAsked) {
    Chain c;
    std::vector<int> payloads;
    c.root->addEventListener("onCorrectAns", [&](Event& e) {
        // The downcast holds because only CustomEvents are sent under this name, and any_cast<int>
        // would throw for a payload of another type.
        payloads.push_back(std::any_cast<int>(static_cast<CustomEvent&>(e).customData()));
    });
    CustomEvent plain("onCorrectAns", 3);
    c.leaf->dispatchEvent(plain);
    EXPECT_TRUE(payloads.empty());
    CustomEvent bubbling("onCorrectAns", 5, true);
    c.leaf->dispatchEvent(bubbling);
    EXPECT_EQ(payloads, std::vector<int>{5});
    CustomEvent bare("startTimer");
    EXPECT_FALSE(bare.customData().has_value());
    EXPECT_FALSE(bare.bubbles());
    bare.preventDefault();
    EXPECT_FALSE(bare.isDefaultPrevented());  // only cancelable events can be refused
}

TEST(Events, SceneEventDataIsItsCustomData) {
    auto q = std::make_shared<Quad>(1, 1);
    std::string seen;
    q->addEventListener("SWIPE_LEFT", [&](Event& e) {
        auto& se = static_cast<SceneEvent&>(e);
        seen = std::any_cast<std::string>(se.customData()) + "/" + std::any_cast<std::string>(e.data());
    });
    // The payload is made a std::string explicitly: any_cast matches the exact stored type, and a
    // bare literal in a std::any would be a const char*. The listener reads it by both accessors,
    // so "stage/stage" shows that they give the same value.
    SceneEvent swipe("SWIPE_LEFT", std::string("stage"));
    q->dispatchEvent(swipe);
    EXPECT_EQ(seen, "stage/stage");
}
