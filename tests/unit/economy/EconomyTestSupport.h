#pragma once
// A fresh in-memory save store for each economy test, with the log kept off stderr.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/save/JSaveCore.h"
#include "tests/support/LogCapture.h"

namespace economy_test {

class StoreTest : public ::testing::Test {
  protected:
    StoreTest() {
        engine::PlayerPrefs::Use(store.get());
        JSaveCore::ResetRecord();
    }
    ~StoreTest() override { engine::PlayerPrefs::Use(nullptr); }

    /// Every key in the store, in key order.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& e : store->Entries()) keys.push_back(e.key);
        return keys;
    }

    test_support::LogCapture log;
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::OpenInMemory();
};

}  // namespace economy_test
