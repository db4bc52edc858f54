#pragma once
// The catalogue of creature kinds, by lower-cased name: filled from the data
// folder's creatures.xml and the user's, grown by placeholders for names that
// maps use and by imports of a game server's monster and npc files, and
// written back to the user's file (every kind not from the data folder).
#include "model/creature_type.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GameSprite;
struct _xmlDoc;
struct _xmlNode;

class CreatureTypeTable {
public:
    using Types = std::map<std::string, std::unique_ptr<CreatureType>>;
    // Called for every kind that an import adds anew, to give it its brush.
    using NewKindHook = std::function<void(CreatureType&)>;

    CreatureType* find(const std::string& name) const;
    bool isNpc(const std::string& name) const;
    // The registered spelling of the name, "" when there is none.
    std::string getTypeName(const std::string& name) const;

    // A placeholder: the name, the npc flag, missing, look type 130.
    CreatureType* addMissing(const std::string& name, bool isNpc);
    bool hasMissing() const;
    void clear() { types_.clear(); }

    bool loadFromXml(const std::string& fileName, std::string& error, std::vector<std::string>& warnings,
                     bool fromDataDirectory);
    // The same with the caller's sprite lookup in place of the installed one:
    // a look type it finds no sprite for is warned about.
    using SpriteLookup = GameSprite* (*)(int lookType);
    bool loadFromXml(const std::string& fileName, SpriteLookup spriteLookup, std::string& error,
                     std::vector<std::string>& warnings, bool fromDataDirectory);
    // Writes every kind that did not come from the data folder, replacing the
    // file whole or not at all; false when it could not be written.
    bool saveToXml(const std::string& fileName) const;
    bool importMonsterFile(const std::string& fileName, std::string& error, std::vector<std::string>& warnings);

    static std::unique_ptr<CreatureType> readCreatureNode(_xmlNode* element, SpriteLookup spriteLookup,
                                                          std::vector<std::string>& warnings);
    static _xmlNode* writeCreatureNode(const CreatureType& type);
    static std::unique_ptr<CreatureType> readMonsterDocument(std::vector<std::string>& warnings,
                                                             const std::string& fileName, _xmlDoc* document);

    void setNewKindHook(NewKindHook hook) { newKindHook_ = std::move(hook); }

    // How a look type finds its creature sprite. The Workbench, which owns
    // the sprite store, installs it, so the model needs nothing of the
    // client-data layer; without one no look type has a sprite.
    static void setSpriteLookup(SpriteLookup lookup) { spriteLookup_ = lookup; }
    static SpriteLookup installedSpriteLookup() { return spriteLookup_; }

    size_t size() const { return types_.size(); }
    Types::const_iterator begin() const { return types_.begin(); }
    Types::const_iterator end() const { return types_.end(); }

private:
    void importKind(std::unique_ptr<CreatureType> kind);

    static inline SpriteLookup spriteLookup_ = nullptr;
    Types types_;
    NewKindHook newKindHook_;
};

// The single table of the process.
CreatureTypeTable& creatureTypes();
