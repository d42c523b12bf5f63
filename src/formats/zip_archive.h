#pragma once
// ZIP archives held in memory (the container of .xlsx workbooks), through
// minizip: written whole into a string, read member by member with a cap on
// what any member may unpack to, so a small archive cannot claim the
// machine's memory.
#include <memory>
#include <string>
#include <string_view>

namespace ks {

// Builds an archive in memory: members deflated, dated 1980-01-01 so the
// same content always gives the same bytes.
class Zip_Writer {
public:
    Zip_Writer();
    ~Zip_Writer();
    Zip_Writer(const Zip_Writer&) = delete;
    Zip_Writer& operator=(const Zip_Writer&) = delete;

    // False when the archive could not take the member.
    bool Add(const std::string& name, std::string_view data);
    // The archive's bytes; empty when any member failed.
    std::string Finish();

private:
    struct State;
    std::unique_ptr<State> s_;
};

enum class Zip_Fault {
    None,
    Not_An_Archive,  // no ZIP directory at all
    Missing,         // no member of that name
    Too_Large,       // unpacks to more than the cap
    Damaged,         // unreadable, encrypted, or not what its directory says
};

struct Zip_Member {
    std::string data;
    Zip_Fault fault = Zip_Fault::None;
};

// Reads members of an archive held in `bytes`, which must outlive the reader.
class Zip_Reader {
public:
    explicit Zip_Reader(std::string_view bytes);
    ~Zip_Reader();
    Zip_Reader(const Zip_Reader&) = delete;
    Zip_Reader& operator=(const Zip_Reader&) = delete;

    bool Open() const;
    // The first name that two members share (letter case ignored, as the
    // package format compares names), else empty. Readers differ in which of
    // the two they take, so an archive holding one cannot be read as every
    // other program reads it.
    std::string Duplicate_Name() const;
    // The member `name` (letter case ignored, as the package format does),
    // unpacked when its size stays within `cap` bytes; what it claims is
    // checked before anything is unpacked, and what it yields as well.
    Zip_Member Read(std::string_view name, size_t cap);

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace ks
