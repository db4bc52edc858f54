/*
 * Checks a captured frame, names its file from the time and the format, and encodes it into the
 * folder. A failure ends in a message box and an empty path, a success in a status text and the
 * full path. An unknown format is only mentioned in the status bar, and the save goes on with the
 * type that the lookup gave.
 */
#include "view/screenshot_file.h"

#include "model/reporter.h"
#include "view/core/screenshot_name.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <cstdlib>
#include <cstring>

namespace {

wxBitmapType bitmapType(ScreenshotType type)
{
    switch (type) {
    case ScreenshotType::Bmp:
        return wxBITMAP_TYPE_BMP;
    case ScreenshotType::Jpeg:
        return wxBITMAP_TYPE_JPEG;
    case ScreenshotType::Tga:
        return wxBITMAP_TYPE_TGA;
    default:
        return wxBITMAP_TYPE_PNG;
    }
}

// An image that owns a copy of the pixels (wxImage frees them with free).
wxImage imageOf(const std::vector<std::uint8_t>& rgb, int width, int height)
{
    auto* pixels = static_cast<unsigned char*>(std::malloc(rgb.size()));
    std::memcpy(pixels, rgb.data(), rgb.size());
    return wxImage(width, height, pixels, false);
}

} // namespace

std::string saveScreenshot(const std::vector<std::uint8_t>& rgb, int width, int height, const std::string& folder,
                           const std::string& format, const std::tm& localTime)
{
    // The width is widened before multiplying, so a large frame cannot overflow int; 640 by 480
    // needs exactly 921600 bytes.
    if (width <= 0 || height <= 0 || rgb.size() != std::size_t(width) * height * 3) {
        reporter().popupDialog("Capture failed", "Image capture failed. Old Video Driver?", DIALOG_STYLE_OK);
        return {};
    }
    const ScreenshotFormat type = screenshotFormat(format);
    if (!type.known) {
        reporter().setStatusText(unknownScreenshotFormatMessage(format));
    }
    // Failures are reported below in the editor's own words, not by the toolkit.
    wxLogNull quiet;
    // DirName takes the whole text as a folder, even without a closing slash, so its last part is
    // not mistaken for a file name.
    wxFileName target = wxFileName::DirName(wxString::FromUTF8(folder));
    target.SetName(wxString::FromUTF8(screenshotBaseName(localTime)));
    target.SetExt(wxString::FromUTF8(type.extension));
    // Missing parent folders are made too. The result is not looked at here, because a folder that
    // could not be made shows when the stream fails to open.
    target.Mkdir(0755, wxPATH_MKDIR_FULL);
    const std::string path = target.GetFullPath().utf8_string();
    wxImage image = imageOf(rgb, width, height);
    wxFileOutputStream stream(target.GetFullPath());
    if (!stream.IsOk()) {
        reporter().popupDialog("File error", "Couldn't open file " + path + " for writing.", DIALOG_STYLE_OK);
        return {};
    }
    if (!image.SaveFile(stream, bitmapType(type.type))) {
        reporter().popupDialog("File error", "Couldn't save image file correctly.", DIALOG_STYLE_OK);
        return {};
    }
    reporter().setStatusText("Took screenshot and saved as " + target.GetFullName().utf8_string());
    return path;
}
