#include <gtest/gtest.h>
#include "engine/director.h"
#include "engine/sprite.h"
TEST(Smoke, Builds) { engine::Director d; engine::Sprite s; EXPECT_EQ(s.opacity(), 255); }
