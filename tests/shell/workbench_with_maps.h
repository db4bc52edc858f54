#pragma once
// A Workbench that opens maps into the pages of a fake tab book, with the
// sample release current and settings, folders, front end and item types of
// the test's own.
#include "fake_windows.h"

#include "model/loaded_release.h"
#include "model/settings.h"
#include "shell/core/workbench_document_host.h"
#include "support/scoped_environment.h"
#include "support/scoped_item_types.h"
#include "support/scoped_settings.h"
#include "support/scripted_front_end.h"

#include <gtest/gtest.h>

#include <memory>

class WorkbenchWithMaps : public ::testing::Test {
protected:
    static constexpr int SAMPLE_RELEASE = 20;

    WorkbenchWithMaps() : previousHost_(setMapDocumentHost(std::make_unique<WorkbenchDocumentHost>(workbench())))
    {
        settings().setInteger(SettingId::DEFAULT_CLIENT_VERSION, SAMPLE_RELEASE);
        setLoadedClientReleaseId(SAMPLE_RELEASE);
    }

    ~WorkbenchWithMaps() override
    {
        windows_.pages.clear();
        setLoadedClientReleaseId(0);
        setMapDocumentHost(std::move(previousHost_));
    }

    ScopedUserFolders folders_;
    ScopedDefaultSettings settings_;
    ScopedScriptedFrontEnd frontEnd_;
    ScopedItemTypes itemTypes_;
    std::unique_ptr<MapDocumentHost> previousHost_;
    FakeWindows windows_;
};
