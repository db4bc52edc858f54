/*
 * Takes the editor from its arguments to a visible main frame with a first map. The settings are
 * loaded early because later steps read them: the single-instance choice, the window size and
 * whether to create a map. The front end is installed before the frame exists, since the frame's
 * constructor already asks the Workbench for it, and is told of the frame afterwards.
 */
#include "shell/editor_startup.h"

#include "files/client_release_table.h"
#include "files/sprite_store.h"
#include "model/path_text.h"
#include "model/random.h"
#include "model/settings.h"
#include "editing/map_document.h"
#include "shell/core/crash_recovery.h"
#include "shell/core/map_hand_over.h"
#include "shell/core/product_website.h"
#include "shell/core/update_check_consent.h"
#include "shell/core/workbench_document_host.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "shell/map_hand_over_service.h"
#include "shell/update_check_service.h"
#include "shell/main_menu_bar.h"
#include "shell/window_front_end.h"

#include <wx/app.h>
#include <wx/image.h>

#include <clocale>
#include <cstdlib>
#include <ctime>

std::string commandLineMap(const std::vector<std::string>& arguments)
{
    // Two map names, such as "a.otbm" and "b.otbm", give a count of 2 and so an empty result:
    // neither is opened.
    if (arguments.size() != 1 || !hasMapFileExtension(arguments[0])) {
        return {};
    }
    // A full path still names the same file in a running editor whose working directory differs.
    return absolutePath(arguments[0]);
}

MainFrame* startEditor(const std::vector<std::string>& arguments)
{
    // The toolkit takes number formats from the environment; the editor's
    // files and texts always use the plain C form.
    std::setlocale(LC_NUMERIC, "C");
    usePathFormForToolkitFileNames();

    const auto now = static_cast<unsigned>(std::time(nullptr));
    seedRandom(now);
    std::srand(now);

    auto frontEnd = std::make_unique<WindowFrontEnd>();
    // Ownership moves to the Workbench on the next line, but setMainFrame is needed later, so a
    // plain pointer is kept.
    WindowFrontEnd* windowFrontEnd = frontEnd.get();
    workbench().frontEnd().setFrontEnd(std::move(frontEnd));

    setMapDocumentHost(std::make_unique<WorkbenchDocumentHost>(workbench()));

    std::string error;
    settings().load(error);
    upgradeSettings();
    workbench().hotkeys().load();
    ClientReleaseTable::load();
    // This stands before the frame is made, so a start that hands its map over shows no window.
    // With the setting off, handOverOrServe is not called at all.
    if (settings().getInteger(SettingId::ONLY_ONE_INSTANCE) != 0 && handOverOrServe(commandLineMap(arguments))) {
        return nullptr;
    }

    // wxWidgets decodes only formats whose handler is registered, so these come before the sprites
    // are loaded. It also takes ownership of the handlers.
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxTGAHandler);
    workbench().spriteStore().loadEditorSprites();

    // Nothing here deletes the frame: it ends through Destroy() in its close handler.
    auto* frame = new MainFrame("Ostrel's Map Editor", wxSize(700, 500));
    windowFrontEnd->setMainFrame(frame);
    if (wxTheApp) {
        wxTheApp->SetTopWindow(frame);
    }
    workbench().maps().setTitle("");
    frame->menuBar().loadRecentFiles();
    frame->restoreWindowSize();
    frame->Show();
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);

    openProductWebsiteOnBoot(workbench().frontEnd());
    askAboutUpdateChecksOnce();
    if (updateCheckWanted()) {
        startApplicationUpdateCheck();
    }

    const std::string recovered = offerCrashRecovery(workbench().frontEnd());
    // A recovered map wins: the return skips both the command line's map and the new map.
    if (!recovered.empty()) {
        workbench().maps().loadMap(recovered);
        return frame;
    }
    const std::string mapFile = commandLineMap(arguments);
    if (!mapFile.empty()) {
        workbench().maps().loadMap(mapFile);
    } else if (settings().getInteger(SettingId::CREATE_MAP_ON_STARTUP) != 0 && workbench().maps().newMap()) {
        // Untouched, the new map gives way to the next map that is opened.
        workbench().maps().getCurrentDocument()->getMap().clearChanged();
        // The titles follow the cleared change flag, so this must come after clearChanged().
        workbench().maps().updateTitles();
    }
    return frame;
}
