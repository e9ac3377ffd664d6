#include "core/app/loader_tables.h"

#if defined(__linux__)
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace core {

#if defined(__linux__)

namespace {

struct Range
{
    ElfW(Addr) start = 0;
    ElfW(Addr) end = 0;
};

bool overlaps(const Range &a, const Range &b)
{
    return a.start < b.end && b.start < a.end;
}

// The loader may have turned a dynamic entry's address into a run-time one already.
ElfW(Addr) runtimeAddress(const dl_phdr_info *info, ElfW(Addr) address)
{
    return address < info->dlpi_addr ? info->dlpi_addr + address : address;
}

int releaseObject(dl_phdr_info *info, size_t, void *data)
{
    const ElfW(Dyn) *dynamic = nullptr;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
            dynamic =
                reinterpret_cast<const ElfW(Dyn) *>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
    }
    if (!dynamic || info->dlpi_addr == 0)
        return 0;
    ElfW(Addr) rela = 0;
    ElfW(Addr) relaSize = 0;
    ElfW(Addr) jumpRelocations = 0;
    for (const ElfW(Dyn) *entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
        switch (entry->d_tag) {
        case DT_RELA:
            rela = entry->d_un.d_ptr;
            break;
        case DT_RELASZ:
            relaSize = entry->d_un.d_val;
            break;
        case DT_JMPREL:
            jumpRelocations = entry->d_un.d_ptr;
            break;
        case DT_TEXTREL:
            return 0; // the loader wrote to this object's read-only pages
        case DT_FLAGS:
            if (entry->d_un.d_val & DF_TEXTREL)
                return 0;
            break;
        default:
            break;
        }
    }
    if (rela == 0 || relaSize == 0)
        return 0;
    Range table{runtimeAddress(info, rela), runtimeAddress(info, rela) + relaSize};
    // The table the lazy binding of functions reads stays (some linkers count it in DT_RELASZ).
    if (jumpRelocations != 0) {
        const ElfW(Addr) jump = runtimeAddress(info, jumpRelocations);
        if (jump > table.start && jump < table.end)
            table.end = jump;
    }
    // Only whole pages of a read-only segment outside the part made read-only after
    // relocation: nothing there was ever written.
    bool inReadOnlySegment = false;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &header = info->dlpi_phdr[i];
        const Range segment{info->dlpi_addr + header.p_vaddr,
                            info->dlpi_addr + header.p_vaddr + header.p_memsz};
        if (header.p_type == PT_GNU_RELRO && overlaps(segment, table))
            return 0;
        if (header.p_type == PT_LOAD && segment.start <= table.start && table.end <= segment.end)
            inReadOnlySegment = !(header.p_flags & PF_W);
    }
    if (!inReadOnlySegment)
        return 0;
    const ElfW(Addr) page = ElfW(Addr)(sysconf(_SC_PAGESIZE));
    const ElfW(Addr) first = (table.start + page - 1) / page * page;
    const ElfW(Addr) last = table.end / page * page;
    if (last <= first)
        return 0;
    if (madvise(reinterpret_cast<void *>(first), last - first, MADV_DONTNEED) == 0)
        *static_cast<std::size_t *>(data) += last - first;
    return 0;
}

} // namespace

std::size_t releaseRelocationTables()
{
    std::size_t released = 0;
    dl_iterate_phdr(releaseObject, &released);
    return released;
}

#else

std::size_t releaseRelocationTables()
{
    return 0;
}

#endif

} // namespace core
