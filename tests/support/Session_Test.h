// Fixture of the tests that go through the windows' session: each starts from
// a clean session and leaves it clean. Core tests hold their own values instead.
#pragma once

#include "gui/app/Session.h"
#include "support/Test_Support.h"

class Shared_State_Test : public ::testing::Test {
protected:
    void SetUp() override { Reset_Shared_State(); }
    void TearDown() override { Reset_Shared_State(); }
};
