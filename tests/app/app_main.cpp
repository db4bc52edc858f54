// The application's tests run inside a toolkit that is up: the display of
// the test (Xvfb in the CI run) and an application object, without its main
// loop; each test runs the editor's start-up itself.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/init.h>

namespace {

// A failed toolkit assertion fails the test instead of opening a box that
// would wait for a click.
void failOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "toolkit assertion in " << function.utf8_string() << ": " << condition.utf8_string() << " "
        << message.utf8_string();
}

} // namespace

int main(int argc, char** argv)
{
    wxSetAssertHandler(failOnAssert);
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
