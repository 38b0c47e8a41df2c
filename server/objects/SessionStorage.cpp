#include "ObjectSupport.h"
#include "Packages.h"

namespace server::objects {

// A balance sheet reads every title of a year once in its own scan and again, one by one, in the
// functions it calls per row: a page cache that holds the titles' pages and their indexes, and
// reading the file through a memory map instead of copying each page, serve the second reading
// from memory. Both are limits, not allocations: a small database uses what it needs.
void tuneSessionStorage(Session& session) {
    static const char* const pragmas =
        "PRAGMA cache_size = -131072;"    // KiB: 128 MiB of pages
        "PRAGMA mmap_size = 2147418112;"; // up to 2 GiB of the file, the library's ceiling
    execOwn(session, pragmas);
}

} // namespace server::objects
