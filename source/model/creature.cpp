/*
 * Copies a placed creature field by field and looks its outfit up by name in the shared table on
 * each call.
 */
#include "model/creature.h"

#include "model/creature_type_table.h"

std::unique_ptr<Creature> Creature::deepCopy() const
{
    auto copy = std::make_unique<Creature>(name);
    copy->spawnTime = spawnTime;
    copy->saved = saved;
    copy->selected = selected;
    return copy;
}

Outfit Creature::getOutfit() const
{
    const CreatureType* type = creatureTypes().find(name);
    return type ? type->getOutfit() : Outfit();
}
