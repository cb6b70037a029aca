// Feeds arbitrary bytes, XML or binary, to the property-list reader three ways:
// directly, where what is read must write back and read again unchanged; as the
// settings file, which is either loaded whole or set aside byte for byte and
// keeps every value through a write; and as an Info.plist and a string table.
#include "FuzzFolder.h"

#include "Foundation/FileIO.h"
#include "Foundation/NSArray.h"
#include "Foundation/NSBundle.h"
#include "Foundation/NSData.h"
#include "Foundation/NSDate.h"
#include "Foundation/NSDictionary.h"
#include "Foundation/NSNumber.h"
#include "Foundation/NSString.h"
#include "Foundation/NSUserDefaults.h"
#include "Foundation/PropertyList.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>

namespace fs = std::filesystem;
using PropertyList::Format;

namespace {

// Reports only the input's length, not its bytes, then aborts so the fuzzer keeps the input as a
// crash.
[[noreturn]] void mismatch(const char* what, std::string_view input) {
    std::fprintf(stderr, "%s for input of %zu bytes\n", what, input.size());
    std::abort();
}

// Formats a double with the given format, so that every NaN gives the same "nan" whatever its sign
// or payload. With "r%a", 1.5 gives "r0x1.8p+0", a hexadecimal form that keeps every bit of a
// finite value.
std::string number(const char* format, double value) {
    if (std::isnan(value)) return "nan"; // XML keeps no NaN's sign or payload
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Type and value of every part; with `wholeSeconds`, dates as XML keeps them.
std::string canonical(const id& value, bool wholeSeconds) {
    // Each kind gets its own prefix (s, i, u, r, d, x), so a string "5", a signed 5 and an
    // unsigned 5 give s"5", i5 and u5 and never compare equal.
    if (auto s = objc_cast<NSString>(value)) return "s\"" + s->UTF8String() + "\"";
    if (auto n = objc_cast<NSNumber>(value)) {
        switch (n->kind()) {
        case NSNumber::Kind::boolean:
            return n->boolValue() ? "true" : "false";
        case NSNumber::Kind::integer:
            // Signed and unsigned integers are told apart, so a round trip that turns u5 into i5
            // counts as a change.
            return n->isUnsigned() ? "u" + std::to_string(n->unsignedLongLongValue())
                                   : "i" + std::to_string(n->longLongValue());
        case NSNumber::Kind::real:
            return number("r%a", n->doubleValue());
        }
    }
    if (auto d = objc_cast<NSDate>(value)) {
        double seconds = d->timeIntervalSinceReferenceDate();
        // The date is moved to seconds since 1970 before flooring, so only the whole-second count
        // is compared and a fraction that XML drops does not count as a change.
        if (wholeSeconds) seconds = std::floor(seconds + NSDate::secondsFrom1970ToReferenceDate);
        return number("d%a", seconds);
    }
    // The data's bytes go in raw between the quotes.
    if (auto d = objc_cast<NSData>(value)) return "x\"" + d->bytes() + "\"";
    std::string out;
    if (auto a = objc_cast<NSArray>(value)) {
        for (const id& item : a->objects())
            out += canonical(item, wholeSeconds) + ",";
        return "[" + out + "]";
    }
    auto d = objc_cast<NSDictionary>(value);
    // Anything not matched above must be a dictionary; any other kind aborts.
    if (!d) std::abort();
    for (const auto& [key, item] : d->entries())
        out += "\"" + key + "\":" + canonical(item, wholeSeconds) + ",";
    return "{" + out + "}";
}

// Binary must always write back what was read and keep dates exactly, hence `false`; XML is
// checked only when it writes, and compared in whole seconds.
void checkRoundTrips(std::string_view input, const id& value) {
    std::string error;
    auto binary = PropertyList::serialize(value, Format::binary, &error);
    if (!binary) mismatch("cannot write in binary what it read", input);
    id again = PropertyList::parse(*binary, &error);
    if (!again || canonical(again, false) != canonical(value, false))
        mismatch("binary round trip differs", input);
    // XML may refuse a date no calendar holds or a tree too large to write out.
    if (auto xml = PropertyList::serialize(value, Format::xml, &error)) {
        id fromXML = PropertyList::parse(*xml, &error);
        if (!fromXML || canonical(fromXML, true) != canonical(value, true))
            mismatch("XML round trip differs", input);
    }
}

void checkSettingsStore(std::string_view input, const id& value) {
    const fs::path folder = fuzzfolder::path() / "home";
    const fs::path file = NSUserDefaults::preferencesFile(folder, "org.quillbarrow.fuzz");
    // The folder is emptied first so that files set aside for an earlier input are not compared
    // with this one.
    fs::remove_all(folder);
    fuzzfolder::write(file, input);
    // Only a dictionary within the size limit is expected to load; otherwise `dictionary` is null
    // and no values are checked.
    auto dictionary = input.size() <= fileio::maxSettingsBytes ? objc_cast<NSDictionary>(value) : nullptr;
    std::string expected;
    {
        NSUserDefaults defaults(file);
        // Every other file beside the settings file is taken as a set-aside copy and must hold the
        // input byte for byte.
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            if (entry.path() != file && fuzzfolder::read(entry.path()) != input)
                mismatch("the set-aside settings differ from the file", input);
        if (dictionary && fs::exists(file) != true) mismatch("readable settings were set aside", input);
        // For an unreadable input this starts empty, so the expected text holds only the key
        // written below.
        auto entries = dictionary ? dictionary->entries() : NSDictionary::Storage{};
        for (const auto& [key, item] : entries)
            if (!defaults.objectForKey(key)) mismatch("the store lost a value it read", input);
        defaults.setBool(true, "fuzz written");
        if (!defaults.lastWriteSucceeded()) mismatch("the store could not write", input);
        // The expected contents mirror that write: the values read plus the new key, which
        // replaces a "fuzz written" key the input may already hold.
        entries.insert_or_assign("fuzz written", NSNumber::numberWithBool(true));
        expected = canonical(NSDictionary::make(entries), false);
    }
    // The first store has gone at the closing brace above; the file is then opened again and
    // parsed directly, and its contents must match the expected text.
    NSUserDefaults reopened(file);
    std::string error;
    id stored = PropertyList::parse(fuzzfolder::read(file), &error);
    if (!stored || canonical(stored, false) != expected) mismatch("settings changed through a write", input);
}

void checkBundle(std::string_view input, const id& value) {
    const fs::path bundlePath = fuzzfolder::path() / "Fuzz.app";
    fuzzfolder::write(bundlePath / "Info.plist", input);
    fuzzfolder::write(bundlePath / "en.lproj" / "Localizable.strings", input);
    NSBundle bundle(bundlePath);
    std::string error;
    auto info = bundle.infoDictionary(&error);
    // The Info.plist should load exactly when the input parsed as a dictionary and fits its own
    // size limit.
    bool readable = objc_cast<NSDictionary>(value) && input.size() <= fileio::maxInfoPlistBytes;
    if (static_cast<bool>(info) != readable) mismatch("Info.plist read differently", input);
    if (!info && error.empty()) mismatch("Info.plist refused without a reason", input);
    auto table = input.size() <= fileio::maxStringTableBytes ? objc_cast<NSDictionary>(value) : nullptr;
    auto translation = table ? objc_cast<NSString>(table->objectForKey("key")) : nullptr;
    // When the table gives no string for "key", the lookup must give back the key itself.
    if (bundle.localizedStringForKey("key") != (translation ? translation->UTF8String() : "key"))
        mismatch("string table read differently", input);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cerr.setstate(std::ios::badbit); // the store's one-line warnings, for every unreadable input
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string error;
    // A null value with an empty error counts as a failure; a null value is still passed to the
    // store and bundle checks, which then expect the file to be refused.
    id value = PropertyList::parse(input, &error);
    if (!value && error.empty()) mismatch("refused without a reason", input);
    if (value) checkRoundTrips(input, value);
    checkSettingsStore(input, value);
    checkBundle(input, value);
    return 0;
}
