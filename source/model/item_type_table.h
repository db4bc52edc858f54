#pragma once
// ItemTypeTable: the one table of ItemType by server id, filled from a
// client release's items.otb and refined by its items.xml.
#include "model/item_type.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _xmlNode xmlNode;

class ItemTypeTable {
public:
    ItemTypeTable();
    ~ItemTypeTable();
    ItemTypeTable(const ItemTypeTable&) = delete;
    ItemTypeTable& operator=(const ItemTypeTable&) = delete;

    // The type of the id; the shared default type for an id without one.
    // Every item query asks it, so it is inline.
    const ItemType& getItemType(uint16_t id) const
    {
        return typeExists(id) ? *slots_[id] : sharedDefaultType();
    }
    // The type of the id for changing it, none for an id without one (so the
    // shared default type is never changed by accident).
    ItemType* findItemType(uint16_t id) { return typeExists(id) ? slots_[id].get() : nullptr; }
    bool typeExists(uint16_t id) const { return id < slots_.size() && slots_[id] != nullptr; }
    // The slot of the id, growing the table by 600 empty slots at a time
    // until the id fits.
    std::unique_ptr<ItemType>& grow(uint16_t id);
    // The number of slots; every id below it may hold a type.
    std::size_t size() const { return slots_.size(); }
    // Deletes every type; the slots, the version numbers and maxItemId stay.
    void clear();

    // What the items.otb reader links to a client id: its GameSprite and the
    // sprite's minimap colour. The Workbench, which owns the sprite store,
    // installs the lookup, so the model needs nothing of the client-data
    // layer; without one no type has a sprite.
    struct SpriteLink {
        GameSprite* sprite = nullptr;
        uint8_t minimapColour = 0;
    };
    using SpriteLookup = SpriteLink (*)(uint16_t clientId);
    static void setSpriteLookup(SpriteLookup lookup) { spriteLookup_ = lookup; }

    // What reading items.otb takes from its caller: whether the file's major
    // version must fit the client release (CHECK_SIGNATURES) and which
    // release that is, and how a client id finds its sprite (none: no type
    // gets a sprite).
    struct OtbReading {
        bool checkSignatures = false;
        int clientReleaseId = 0;
        SpriteLookup spriteLookup = nullptr;
        // The settings, the loaded release and the installed lookup.
        static OtbReading ofProcess();
    };

    // Reads items.otb into the table. False with the error text set is a
    // fatal failure; warnings are appended and never stop the load.
    bool loadFromOtb(const std::string& fileName, std::string& error, std::vector<std::string>& warnings);
    // The same with the caller's checks and sprite lookup in place of the
    // process's.
    bool loadFromOtb(const std::string& fileName, const OtbReading& reading, std::string& error,
                     std::vector<std::string>& warnings);
    // Refines the types that items.otb made with the names, texts and
    // values of items.xml.
    bool loadFromXml(const std::string& fileName, std::string& error);
    // Applies one "item" element to one id; always true.
    bool loadItemFromXml(xmlNode* element, uint16_t id);

    // The version block of the last items.otb: minorVersion is the client
    // release id the file was made for.
    uint32_t majorVersion = 0;
    uint32_t minorVersion = 0;
    uint32_t buildNumber = 0;
    // The highest server id read so far; it only grows.
    uint16_t maxItemId = 0;

private:
    static const ItemType& sharedDefaultType();

    static inline SpriteLookup spriteLookup_ = nullptr;
    std::vector<std::unique_ptr<ItemType>> slots_;
};

// The single item-type table of the process; inline, as every item query
// goes through it.
inline ItemTypeTable& itemTypes()
{
    static ItemTypeTable table;
    return table;
}
