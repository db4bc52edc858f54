#pragma once
// The text the Extensions command shows: five lines for each loaded material
// extension, in the catalog's order (name, releases, author, description and
// an empty line), every line ending in a line break. No extension gives an
// empty text.
#include <memory>
#include <string>
#include <vector>

class MaterialExtension;

std::string extensionListText(const std::vector<std::unique_ptr<MaterialExtension>>& extensions);
