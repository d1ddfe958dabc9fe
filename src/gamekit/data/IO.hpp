#pragma once
// The kit's one door to persistent storage. Values go to the platform's encrypted store
// (as CBOR bytes) under FILE_NAME followed by the key; whenever that store is missing or
// fails, the same operation goes to the shared object named "__quorrel__" instead. Also
// reads, writes and deletes whole files inside the data folder; a written file is replaced
// whole (the platform's atomic writer), never seen half written. Nothing here raises:
// callers get none or false. Every operation is on disk before it returns. UI thread only.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/Value.hpp"

namespace fp {

class IO {
public:
    IO() = delete;

    // Put in front of every key. Only its initial value names the shared object, which is
    // opened on first use.
    static inline std::string FILE_NAME = "__quorrel__";

    static void writeData(std::string_view key, const runtime::Value& value);
    // The value, or none. An absent key is none without asking the shared object; a failing
    // store or stored bytes that do not decode answer from the shared object.
    static runtime::Value readData(std::string_view key);
    // Removes one value; the empty key removes every item of the encrypted store.
    static void deleteData(std::string_view key);
    // Removes every item of the encrypted store, whatever its key.
    static void deleteData();

    // `name` is relative to the data folder; absolute names, names that climb out of it, links
    // that lead out, the stores' own files and anything but regular files fail like any other
    // error, and so does reading a file larger than any stored file (16 MiB).
    static bool writeFile(std::string_view name, const runtime::Value::Bytes& bytes);
    static std::optional<runtime::Value::Bytes> readFile(std::string_view name);
    static bool deleteFile(std::string_view name);

    // Forgets the opened shared object and restores FILE_NAME. For tests only.
    static void resetForTests();
};

}  // namespace fp
