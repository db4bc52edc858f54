// The sprite store's Tibia.dat step: the reader fills the store.
#include "files/sprite_store.h"

#include "files/dat_reader.h"

bool SpriteStore::loadDat(std::string& error, std::vector<std::string>& warnings, const std::string& fileName)
{
    return DatReader(*this, error, warnings).readFile(fileName);
}
