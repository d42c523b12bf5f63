/*
 * Builds ZIP archives in memory and reads members out of them through minizip, which is given file
 * callbacks over a Memory_File in place of a disk file. Zip_Writer adds deflated members to a
 * growing string and hands it over from Finish. Zip_Reader keeps only a view of the caller's
 * bytes, so those bytes must outlive it. Each class keeps its minizip handle and Memory_File in a
 * heap State, so the address given to minizip as opaque never moves.
 */
#include "formats/zip_archive.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <set>

#include <minizip/unzip.h>
#include <minizip/zip.h>

namespace ks {

namespace {

// The archive as minizip sees a file: a string written into, or bytes read
// from, with a position that moves as it reads, writes and seeks.
struct Memory_File {
    std::string* out = nullptr;  // when writing
    std::string_view in;         // when reading
    ZPOS64_T pos = 0;
    bool error = false;

    ZPOS64_T Size() const { return out ? out->size() : in.size(); }
};

Memory_File& File_Of(voidpf stream) { return *static_cast<Memory_File*>(stream); }

// The name and mode are ignored: the stream minizip gets back is the Memory_File passed as opaque,
// which File_Of casts back.
voidpf ZCALLBACK Open_Memory(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK Read_Memory(voidpf, voidpf stream, void* buf, uLong size) {
    Memory_File& f = File_Of(stream);
    const ZPOS64_T size64 = f.Size();
    if (f.out || f.pos >= size64) return 0;
    const uLong n = static_cast<uLong>(std::min<ZPOS64_T>(size, size64 - f.pos));
    std::memcpy(buf, f.in.data() + f.pos, n);
    f.pos += n;
    return n;
}

uLong ZCALLBACK Write_Memory(voidpf, voidpf stream, const void* buf, uLong size) {
    Memory_File& f = File_Of(stream);
    if (!f.out) {
        f.error = true;
        return 0;
    }
    // After a seek past the end, the gap is first filled with zero bytes.
    if (f.pos > f.out->size()) f.out->resize(f.pos);
    // Bytes already at pos are overwritten and the rest is appended: with 10 bytes, pos 8 and size
    // 5, overlap is 2 and the string grows to 13.
    const size_t overlap = std::min<size_t>(size, f.out->size() - f.pos);
    f.out->replace(f.pos, overlap, static_cast<const char*>(buf), size);
    f.pos += size;
    return size;
}

ZPOS64_T ZCALLBACK Tell_Memory(voidpf, voidpf stream) { return File_Of(stream).pos; }

long ZCALLBACK Seek_Memory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    Memory_File& f = File_Of(stream);
    ZPOS64_T base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET:
            base = 0;
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            base = f.pos;
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            base = f.Size();
            break;
        default:
            return -1;
    }
    if (offset > std::numeric_limits<ZPOS64_T>::max() - base) return -1;
    const ZPOS64_T to = base + offset;
    // Reading cannot go past the end; writing fills the gap later.
    if (!f.out && to > f.Size()) return -1;
    f.pos = to;
    return 0;
}

int ZCALLBACK Close_Memory(voidpf, voidpf) { return 0; }

int ZCALLBACK Error_Memory(voidpf, voidpf stream) { return File_Of(stream).error ? 1 : 0; }

zlib_filefunc64_def Memory_Functions(Memory_File& f) {
    zlib_filefunc64_def d{};
    d.zopen64_file = Open_Memory;
    d.zread_file = Read_Memory;
    d.zwrite_file = Write_Memory;
    d.ztell64_file = Tell_Memory;
    d.zseek64_file = Seek_Memory;
    d.zclose_file = Close_Memory;
    d.zerror_file = Error_Memory;
    d.opaque = &f;
    return d;
}

}  // namespace

struct Zip_Writer::State {
    std::string bytes;
    Memory_File file;
    zipFile zip = nullptr;
    bool failed = false;
};

// An empty name reaches Open_Memory, which ignores it. A null handle marks the writer failed, so
// every Add returns false and Finish returns an empty string.
Zip_Writer::Zip_Writer() : s_(std::make_unique<State>()) {
    s_->file.out = &s_->bytes;
    zlib_filefunc64_def d = Memory_Functions(s_->file);
    s_->zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &d);
    s_->failed = s_->zip == nullptr;
}

Zip_Writer::~Zip_Writer() {
    if (s_->zip) zipClose(s_->zip, nullptr);
}

bool Zip_Writer::Add(const std::string& name, std::string_view data) {
    if (s_->failed) return false;
    zip_fileinfo info{};
    // Every member gets the same fixed time stamp, so the stamp never depends on the clock.
    info.tmz_date.tm_year = 1980;
    info.tmz_date.tm_mday = 1;
    bool ok = zipOpenNewFileInZip64(s_->zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, data.size() >= 0xFFFFFFFFu) == ZIP_OK;
    // zipWriteInFileInZip takes an unsigned length, so the data goes in as pieces of 1 GiB.
    constexpr size_t kChunk = size_t{1} << 30;
    for (size_t at = 0; ok && at < data.size(); at += kChunk) {
        const size_t n = std::min(kChunk, data.size() - at);
        ok = zipWriteInFileInZip(s_->zip, data.data() + at, static_cast<unsigned>(n)) == ZIP_OK;
    }
    // The member is closed even when opening or writing failed. One failure marks the whole writer
    // failed, and every later Add then returns false at once.
    ok = zipCloseFileInZip(s_->zip) == ZIP_OK && ok;
    s_->failed = !ok;
    return ok;
}

std::string Zip_Writer::Finish() {
    if (!s_->zip) return {};
    // zip is cleared whether or not the close worked, so the destructor does not close it again
    // and a second Finish returns an empty string.
    const bool closed = zipClose(s_->zip, nullptr) == ZIP_OK;
    s_->zip = nullptr;
    // An empty string means failure; a ZIP archive with no members still holds its end record, so
    // it is never empty.
    if (!closed || s_->failed || s_->file.error) return {};
    return std::move(s_->bytes);
}

struct Zip_Reader::State {
    Memory_File file;
    unzFile zip = nullptr;
};

Zip_Reader::Zip_Reader(std::string_view bytes) : s_(std::make_unique<State>()) {
    s_->file.in = bytes;
    zlib_filefunc64_def d = Memory_Functions(s_->file);
    // For bytes that are no ZIP archive the handle stays null; Open reports this and Read answers
    // Not_An_Archive.
    s_->zip = unzOpen2_64("", &d);
}

Zip_Reader::~Zip_Reader() {
    if (s_->zip) unzClose(s_->zip);
}

bool Zip_Reader::Open() const { return s_->zip != nullptr; }

// Names are compared with ASCII letters folded to lower case, and the second one found is returned
// as written: for xl/workbook.xml then xl/Workbook.xml, the latter.
std::string Zip_Reader::Duplicate_Name() const {
    if (!s_->zip) return {};
    std::set<std::string> seen;
    char name[512];
    // Walking the directory moves minizip's current member. Read finds its member again with
    // unzLocateFile, so the order of calls does not matter.
    for (int at = unzGoToFirstFile(s_->zip); at == UNZ_OK; at = unzGoToNextFile(s_->zip)) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(s_->zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        std::string key(name, std::min<size_t>(info.size_filename, sizeof name - 1));
        for (char& c : key)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (!seen.insert(key).second)
            return std::string(name, std::min<size_t>(info.size_filename, sizeof name - 1));
    }
    return {};
}

Zip_Member Zip_Reader::Read(std::string_view name, size_t cap) {
    Zip_Member m;
    if (!s_->zip) {
        m.fault = Zip_Fault::Not_An_Archive;
        return m;
    }
    // The directory's names: at most this long, and no NUL inside.
    const std::string wanted(name);
    if (wanted.empty() || wanted.size() >= 256 || wanted.find('\0') != std::string::npos ||
        unzLocateFile(s_->zip, wanted.c_str(), 2) != UNZ_OK) {
        m.fault = Zip_Fault::Missing;
        return m;
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(s_->zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        m.fault = Zip_Fault::Damaged;
        return m;
    }
    // The size in the directory is checked against cap before anything is unpacked, so a member
    // that claims more is refused without being read.
    if (info.uncompressed_size > cap) {
        m.fault = Zip_Fault::Too_Large;
        return m;
    }
    // Encrypted members and methods other than stored and deflated are
    // nothing a workbook uses.
    if ((info.flag & 1u) != 0 || (info.compression_method != 0 && info.compression_method != Z_DEFLATED) ||
        unzOpenCurrentFile(s_->zip) != UNZ_OK) {
        m.fault = Zip_Fault::Damaged;
        return m;
    }
    // minizip yields no more than the directory claims; fewer bytes, or a
    // checksum that does not match, is a damaged member.
    m.data.resize(static_cast<size_t>(info.uncompressed_size));
    size_t got = 0;
    while (got < m.data.size()) {
        // unzReadCurrentFile takes an unsigned length, so each call asks for at most 1 GiB; a
        // result of 0 or less ends the loop early.
        const unsigned ask = static_cast<unsigned>(std::min<size_t>(m.data.size() - got, size_t{1} << 30));
        const int n = unzReadCurrentFile(s_->zip, m.data.data() + got, ask);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    const int closed = unzCloseCurrentFile(s_->zip);
    if (got != m.data.size() || closed != UNZ_OK) {
        m.data.clear();
        m.fault = Zip_Fault::Damaged;
    }
    return m;
}

}  // namespace ks
