#pragma once
// The tests of the real maps of the shared data folder: their own item
// types (items.otb, items.xml) and a client of our own, of the maps'
// release, that covers every client id they use, so sprites and minimap
// colours exist. Skips the test when the folder holds no real data.
#include "otbm_fixture.h"
#include "support/real_data.h"
#include "support/temp_dir.h"

class RealMap : public OtbmTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Scripts the answers to the questions that reading the map asks: Yes
    // to going on with a map made with a newer items.otb than the folder's.
    void answerQuestionsOf(const std::string& path);
    // Loads a real map with those answers; the questions asked are left in
    // the front end's messages.
    std::unique_ptr<Map> loadReal(const std::string& path);

    RealData data;
    TempDir client;
};
