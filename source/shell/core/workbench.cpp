#include "shell/core/workbench.h"

#include "files/sprite_store.h"
#include "model/creature_type_table.h"
#include "model/item_type_table.h"

#include <algorithm>

Workbench::Workbench()
    : frontEnd_(std::make_unique<ConsoleFrontEnd>()), spriteStore_(std::make_unique<SpriteStore>())
{
    ItemTypeTable::setSpriteLookup([](uint16_t clientId) {
        GameSprite* sprite = workbench().spriteStore().getGameSprite(clientId);
        return ItemTypeTable::SpriteLink{sprite, sprite ? sprite->getMinimapColour() : uint8_t{0}};
    });
    CreatureTypeTable::setSpriteLookup([](int lookType) { return workbench().spriteStore().getCreatureSprite(lookType); });
    installReporter(this);
}

Workbench::~Workbench()
{
    installReporter(nullptr);
    ItemTypeTable::setSpriteLookup(nullptr);
    CreatureTypeTable::setSpriteLookup(nullptr);
}

Workbench& workbench()
{
    static Workbench instance;
    return instance;
}

std::unique_ptr<WorkbenchFrontEnd> Workbench::setFrontEnd(std::unique_ptr<WorkbenchFrontEnd> frontEnd)
{
    if (!frontEnd) {
        frontEnd = std::make_unique<ConsoleFrontEnd>();
    }
    std::swap(frontEnd_, frontEnd);
    return frontEnd;
}

int Workbench::popupDialog(const std::string& caption, const std::string& message, long style,
                           const std::string& /*extraText*/)
{
    if (message.empty()) {
        return DIALOG_NONE;
    }
    return frontEnd_->showMessage(caption, message, style);
}

void Workbench::showListDialog(const std::string& title, const std::vector<std::string>& lines)
{
    if (lines.empty()) {
        return;
    }
    frontEnd_->showList(title, lines);
}

void Workbench::createLoadBar(const std::string& message)
{
    loadText_ = message;
    scaleFrom_ = 0;
    scaleTo_ = 100;
    loadBarOpen_ = true;
    frontEnd_->openLoadBar(loadText_ + "(0%)");
}

void Workbench::setLoadScale(int from, int to)
{
    scaleFrom_ = from;
    scaleTo_ = to;
}

void Workbench::setLoadDone(int percent, const std::string& message)
{
    if (!message.empty()) {
        loadText_ = message;
    }
    if (!loadBarOpen_) {
        return;
    }
    const int value = scaleFrom_ + static_cast<int>(static_cast<double>(scaleTo_ - scaleFrom_) * percent / 100.0);
    frontEnd_->updateLoadBar(loadText_ + " (" + std::to_string(value) + "%)", std::clamp(value, 0, 100));
}

void Workbench::destroyLoadBar()
{
    if (loadBarOpen_) {
        loadBarOpen_ = false;
        frontEnd_->closeLoadBar();
    }
}

void Workbench::setStatusText(const std::string& text)
{
    frontEnd_->setStatusText(text);
}

void Workbench::postUpdateMenus()
{
    frontEnd_->postUpdateMenus();
}

std::string Workbench::chooseDirectory(const std::string& message, const std::string& startFolder)
{
    return frontEnd_->chooseDirectory(message, startFolder);
}
