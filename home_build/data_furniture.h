#pragma once
// The saved record of one furniture item, kept in the save store under the item's key.
#include <string>

struct DataFurniture {
    bool IsClean = false;
    bool IsUnlockAds = false;  // the last style was paid for with a rewarded video
    int IdCleanOption = 0;     // the chosen style

    // The record under `key`, or a new one when there is none. A record that cannot be read
    // gives a new one and a style outside 0..styleCount-1 gives style 0, each with a log line;
    // the stored text is left for the next save to replace.
    static DataFurniture Load(const std::string& key, int styleCount);
    void Save(const std::string& key) const;
};
