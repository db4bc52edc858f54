/*
 * Writes a creatures.xml with one creature for each sample outfit and two fixed ones, and a seed
 * folder that adds five short texts to it. A look type is the outfit's place in sampleDatOutfits
 * counted from 1, so a new order of the outfits changes what the creatures look like.
 */
#include "sample/sample_creatures.h"

#include "sample/sample_dat.h"
#include "sample/sample_file.h"

#include "model/xml_helpers.h"

#include <libxml/tree.h>

#include <filesystem>
#include <string>

bool writeSampleCreaturesXml(const std::string& fileName)
{
    const XmlDocument document(xmlNewDoc(xmlText("1.0")));
    xmlNodePtr root = xmlNewNode(nullptr, xmlText("creatures"));
    xmlDocSetRootElement(document.get(), root);
    const auto& outfits = sampleDatOutfits();
    for (size_t index = 0; index < outfits.size(); ++index) {
        // The first outfit is a townsperson; the others roam as monsters.
        std::string name = outfits[index].name;
        // Makes the first letter a capital by ASCII arithmetic: 'c' is 99, and 99 - 97 + 65 gives
        // 67, 'C'. The name must start with a lower-case letter, as all outfit names do.
        name[0] = char(name[0] - 'a' + 'A');
        xmlNodePtr creature = xmlNewChild(root, nullptr, xmlText("creature"), nullptr);
        xmlNewProp(creature, xmlText("name"), xmlText(name.c_str()));
        xmlNewProp(creature, xmlText("type"), xmlText(index == 0 ? "npc" : "monster"));
        setXmlNumber(creature, "looktype", int(index + 1));
        if (index == 0) {
            setXmlNumber(creature, "lookaddon", 1);
            setXmlNumber(creature, "lookhead", 78);
            setXmlNumber(creature, "lookbody", 69);
            setXmlNumber(creature, "looklegs", 58);
            setXmlNumber(creature, "lookfeet", 76);
        }
    }
    // A name outside ASCII, which no tileset lists, wearing the rat's outfit.
    xmlNodePtr fox = xmlNewChild(root, nullptr, xmlText("creature"), nullptr);
    // libxml expects UTF-8, so this file has to be stored and compiled as UTF-8.
    xmlNewProp(fox, xmlText("name"), xmlText("Fjällräv"));
    xmlNewProp(fox, xmlText("type"), xmlText("monster"));
    // The rat is third in the outfit list; this number is fixed and does not follow the list.
    setXmlNumber(fox, "looktype", 3);
    xmlNodePtr mimic = xmlNewChild(root, nullptr, xmlText("creature"), nullptr);
    xmlNewProp(mimic, xmlText("name"), xmlText("Mimic"));
    xmlNewProp(mimic, xmlText("type"), xmlText("monster"));
    // Looked up by kind, so it still names an item of that kind when the catalogue changes.
    setXmlNumber(mimic, "lookitem", firstSampleItemId(SampleObjectKind::Item));
    return xmlSaveFormatFileEnc(fileName.c_str(), document.get(), "UTF-8", 1) >= 0;
}

bool writeCreaturesCorpus(const std::string& folder)
{
    const std::filesystem::path base(folder);
    bool written = writeSampleCreaturesXml((base / "creatures.xml").string());
    // list.xml names monster.xml, which lies beside it, then a file that is not written and an
    // entry without a file name.
    const char* const files[][2] = {
        {"monster.xml", R"(<monster name="Rat"><look type="3" head="1" body="2" legs="3" feet="4" addon="1"/></monster>)"},
        {"npc.xml", R"(<npc name="Sam"><look type="1" lookex="2160"/></npc>)"},
        {"list.xml", R"(<monsters><monster file="monster.xml"/><monster file="absent.xml"/><monster/></monsters>)"},
        {"bad-type.xml", R"(<creatures><creature name="A" type="Monster"/><creature type="npc"/></creatures>)"},
        {"cut.xml", R"(<creatures><creature name="Rat" type="mon)"},
    };
    for (const auto& [name, text] : files) {
        // The write comes before the && so that one failure does not keep the later files from
        // being written, while the result still turns false.
        written = writeSampleText(base / name, text) && written;
    }
    return written;
}
