#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScreen.h"

namespace zup::test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsoleEnabled(false);
        FrameLoop::reset();
        UiScreen::reset();
    }
    void TearDown() override {
        FrameLoop::reset();
        UiScreen::reset();
    }

    /// A screen-space overlay canvas with a raycaster, 1:1 with the screen pixels.
    static Canvas* makeCanvas(const std::string& name, int sortOrder = 0) {
        RectTransform* rt = RectTransform::create(name);
        auto* c = rt->gameObject().addComponent<Canvas>();
        c->setSortingOrder(sortOrder);
        rt->gameObject().addComponent<GraphicRaycaster>();
        Canvas::forceUpdateCanvases();
        return c;
    }

    /// An image of a fixed size centred on `center` of its parent (anchors at the parent's centre).
    static Image* makeBox(Component& parent, const std::string& name, Vector2 center, Vector2 size) {
        RectTransform* rt = RectTransform::create(name, &parent.transform());
        rt->setAnchoredPosition(center);
        rt->setSizeDelta(size);
        return rt->gameObject().addComponent<Image>();
    }

    static RectTransform& rectOf(Component& c) { return RectTransform::of(c.gameObject()); }
};

}  // namespace zup::test
