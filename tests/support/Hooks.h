// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every seam where a test stands in for the player, the generator, the clock or the disk
// is a member of runtime::Seams() (runtime/Seams.h). SavedHooks notes the whole struct when
// it is made and puts it back when it goes, so that whatever a test puts in ends with the
// test. Every GameFixture owns one, made before and gone after everything else it holds; a
// test without a fixture that sets a seam makes one of its own.

#include "runtime/Seams.h"

class SavedHooks {
public:
    SavedHooks() = default;
    ~SavedHooks() { runtime::Seams() = saved_; }
    SavedHooks(const SavedHooks&) = delete;
    SavedHooks& operator=(const SavedHooks&) = delete;

private:
    runtime::TestSeams saved_ = runtime::Seams();
};
