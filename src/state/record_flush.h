#pragma once
// Saves the shared record at the end of every frame in which something changed (one durable write per
// frame at most, however many keys the frame set).

#include "frame/world.h"
#include "state/key_value_store.h"

namespace hl {

class RecordFlush : public Subsystem {
public:
    void endOfFrame(World&) override { KeyValueStore::shared().flush(); }
};

}  // namespace hl
