/*
 * Appends one block of labelled lines per extension to a single string. The pointers are followed
 * without a check, so the list must hold no null entry.
 */
#include "shell/core/extension_list_text.h"

#include "editing/material_extension.h"

std::string extensionListText(const std::vector<std::unique_ptr<MaterialExtension>>& extensions)
{
    std::string text;
    for (const auto& extension : extensions) {
        text += "Extension '" + extension->name + "'\n";
        text += "\tClient version(s):" + extension->describeVersions() + "\n";
        text += "\tAuthor: " + extension->author + "\n";
        text += "\tDescription: " + extension->description + "\n";
        text += "\n";
    }
    return text;
}
