/*
 * Gathers route files in one process-wide list as their registrars are constructed, then serves
 * registerAll() and keys() from a copy sorted by key, so that both see the same order however the
 * program was linked.
 */
#include "standin/route_registry.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace standin {

namespace {

struct Entry
{
    std::string key;
    RouteFileFunction function;
};

// Built on first use: registrars in other files run during static initialisation, in an order
// nobody controls.
std::vector<Entry> &registry()
{
    static std::vector<Entry> entries;
    return entries;
}

std::vector<Entry> sortedEntries()
{
    std::vector<Entry> entries = registry();
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.key < b.key; });
    // Sorting puts equal keys side by side, so comparing neighbours finds every duplicate.
    // std::sort leaves the order of equals open, so they are refused here, before registerAll()
    // has called any route file.
    const auto twin =
        std::adjacent_find(entries.begin(), entries.end(),
                           [](const Entry &a, const Entry &b) { return a.key == b.key; });
    if (twin != entries.end())
        throw std::logic_error("two route files use the key \"" + twin->key + '"');
    return entries;
}

} // namespace

RouteFile::RouteFile(const char *key, RouteFileFunction function)
{
    registry().push_back(Entry{key, function});
}

namespace routefiles {

void registerAll(RouteSetup &setup)
{
    for (const Entry &entry : sortedEntries())
        entry.function(setup);
}

QStringList keys()
{
    QStringList list;
    for (const Entry &entry : sortedEntries())
        list.append(QString::fromStdString(entry.key));
    return list;
}

} // namespace routefiles
} // namespace standin
