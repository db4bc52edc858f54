// Screenshot files: the right image type, size and name, and the editor's
// own messages when the file cannot be written.
#include "view/capture_time.h"
#include "support/scripted_front_end.h"
#include "support/temp_dir.h"

#include "view/screenshot_file.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/imagtga.h>

#include <cstring>
#include <fstream>

namespace {

// If the file is missing or shorter than count, the unread tail stays zero bytes, so a comparison
// with a signature fails without the read throwing.
std::string firstBytes(const std::string& path, std::size_t count)
{
    std::ifstream file(path, std::ios::binary);
    std::string bytes(count, '\0');
    file.read(bytes.data(), std::streamsize(count));
    return bytes;
}

class ScreenshotFileTest : public ::testing::Test {
protected:
    // The sizes are declared before pixels because members are initialised in declaration order;
    // the buffer gets 80 * 60 * 3 = 14400 zeroed bytes.
    ScreenshotFileTest() : pixels(std::size_t(width) * height * 3)
    {
        // The handlers the application registers at start-up; BMP comes with
        // the toolkit's own initialisation, which a test does not run.
        static const bool handlers = [] {
            // The static initialiser runs once per process, though GoogleTest constructs the
            // fixture anew for each test. wxImage takes ownership of the handlers.
            wxImage::AddHandler(new wxBMPHandler);
            wxImage::AddHandler(new wxPNGHandler);
            wxImage::AddHandler(new wxJPEGHandler);
            wxImage::AddHandler(new wxTGAHandler);
            return true;
        }();
        (void)handlers;
        // The top rows red, the rest blue.
        for (int i = 0; i < width * height; ++i) {
            // 8 * width is 640, so pixels 0 to 639, rows 0 to 7, are red and rows 8 to 59 blue,
            // while green keeps its zero. An image saved upside down fails the colour checks
            // below.
            pixels[i * 3] = i < 8 * width ? 255 : 0;
            pixels[i * 3 + 2] = i < 8 * width ? 0 : 255;
        }
    }
    const int width = 80;
    const int height = 60;
    std::vector<std::uint8_t> pixels;
    TempDir folder;
    ScopedScriptedFrontEnd frontEnd;
};

} // namespace

TEST_F(ScreenshotFileTest, PngAndJpegFilesHaveTheFramesSizeAndTheirMagicBytes)
{
    struct Case {
        const char* format;
        const char* magic;
    };
    const Case cases[] = {{"png", "\x89PNG"}, {"jpg", "\xFF\xD8\xFF"}, {"jpeg", "\xFF\xD8\xFF"}, {"bmp", "BM"}, {"tga", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const std::string path = saveScreenshot(pixels, width, height, folder.path().string(), c.format, captureTime());
        // The month is padded to two digits in the expected name, the fields after it are not.
        EXPECT_EQ(path, folder.file(std::string("screenshot_2010-03-5-7-8-9.") + c.format));
        EXPECT_EQ(firstBytes(path, std::strlen(c.magic)), c.magic);
        wxImage image(wxString::FromUTF8(path));
        // Fatal, because the size and colours of an image that did not load mean nothing.
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetWidth(), width);
        EXPECT_EQ(image.GetHeight(), height);
        // The top row of the frame is the top row of the picture.
        EXPECT_GT(image.GetRed(width / 2, 0), 200);
        // A threshold instead of exactly 255, since JPEG is lossy and may shift the colours a
        // little.
        EXPECT_GT(image.GetBlue(width / 2, height - 1), 200);
        // Status texts pile up over the loop, so the last one belongs to this format.
        EXPECT_EQ(frontEnd->statusTexts.back(), std::string("Took screenshot and saved as screenshot_2010-03-5-7-8-9.") + c.format);
    }
    EXPECT_TRUE(frontEnd->messages.empty());
}

TEST_F(ScreenshotFileTest, AnUnknownFormatIsWrittenAsPngIntoAFolderMadeForIt)
{
    const std::string deep = (folder.path() / "shots" / "today").string();
    // Format names are matched by case: "PNG" counts as unknown, and the file gets the default's
    // lower-case extension.
    const std::string path = saveScreenshot(pixels, width, height, deep, "PNG", captureTime());
    EXPECT_EQ(path, deep + "/screenshot_2010-03-5-7-8-9.png");
    EXPECT_EQ(firstBytes(path, 4), "\x89PNG");
    // Fatal, so that the index below stays within the list.
    ASSERT_EQ(frontEnd->statusTexts.size(), 2u);
    EXPECT_EQ(frontEnd->statusTexts[0], "Unknown screenshot format 'PNG\", switching to default (png)");
}

TEST_F(ScreenshotFileTest, FailuresAreReportedInTheEditorsWords)
{
    // An empty pixel buffer stands for a failed capture; the returned path is then empty.
    EXPECT_EQ(saveScreenshot({}, width, height, folder.path().string(), "png", captureTime()), "");
    ASSERT_EQ(frontEnd->messages.size(), 1u);
    EXPECT_EQ(frontEnd->messages[0].caption, "Capture failed");
    EXPECT_EQ(frontEnd->messages[0].text, "Image capture failed. Old Video Driver?");

    // A file where the folder should be.
    std::ofstream(folder.file("taken")) << "x";
    const std::string blocked = folder.file("taken");
    EXPECT_EQ(saveScreenshot(pixels, width, height, blocked, "png", captureTime()), "");
    // The message of the first failure is still in the list, so the new one is at index 1.
    ASSERT_EQ(frontEnd->messages.size(), 2u);
    EXPECT_EQ(frontEnd->messages[1].caption, "File error");
    EXPECT_EQ(frontEnd->messages[1].text, "Couldn't open file " + blocked + "/screenshot_2010-03-5-7-8-9.png for writing.");
}
