#pragma once
// Real stores in a fresh temporary data folder, and `IO` starting afresh over them.

#include <gtest/gtest.h>

#include "gamekit/data/IO.hpp"
#include "gamekit/data/support/FaultyEncryptedStore.hpp"
#include "platform/api/EncryptedStore.hpp"
#include "platform/storage/StorageSetup.hpp"
#include "platform/storage/support/TempFolder.hpp"

class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override { install(true); }
    void TearDown() override {
        fp::platform::StorageSetup::uninstall();
        fp::IO::resetForTests();
    }

    // Installs the stores, with or without the encrypted one; the next IO call opens the
    // shared object afresh, as in a new run.
    void install(bool encrypted) {
        fp::IO::resetForTests();
        ASSERT_TRUE(fp::platform::StorageSetup::install(folder.path(), encrypted));
        encryptedStore = fp::platform::EncryptedStore::current();
    }
    // Puts a switchable wrapper around the real encrypted store.
    FaultyEncryptedStore& injectFaults() {
        faulty = std::make_shared<FaultyEncryptedStore>(encryptedStore);
        fp::platform::EncryptedStore::install(faulty);
        return *faulty;
    }

    TempFolder folder;
    std::shared_ptr<fp::platform::EncryptedStore> encryptedStore;
    std::shared_ptr<FaultyEncryptedStore> faulty;
};
