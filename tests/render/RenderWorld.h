#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/app/Screen.h"
#include "platform/render/RenderService.h"
#include "tests/support/TestWorld.h"

namespace rp::test {

/// A headless engine with the real render service drawing offscreen through Mesa.
class RenderWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(kWidth, kHeight);
        WindowSettings settings;
        settings.headless = true;
        settings.width = kWidth;
        settings.height = kHeight;
        std::string error;
        render = RenderService::Open(world.engine(), settings, error);
        ASSERT_NE(render, nullptr) << error;
    }
    /// Runs one frame and returns its picture.
    const RgbaImage& Capture() {
        render->RequestCapture();
        world.Step();
        return render->lastCapture();
    }

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;
    TestWorld world;
    RenderService* render = nullptr;
};

}  // namespace rp::test
