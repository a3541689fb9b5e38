#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace bombo::test {

// Finds the rows of draws in the bytes of a store's file (and of a write-ahead log) without
// SQLite: every cell of every page that decodes as a table row of the draws' shape (the id, three
// whole numbers, the seed, the speed and turns, three texts of numbers, the price, the prize, the
// balance, maybe the presses, their checksum and the physics). What a salvage can at best give back; returns the rowids.
class RawDraws {
 public:
  static std::set<std::int64_t> In(const std::filesystem::path& file, int pageSize = 4096) {
    std::set<std::int64_t> ids;
    const auto bytes = Bytes(file);
    if (bytes.empty()) return ids;
    const bool wal = file.string().ends_with("-wal");
    if (wal) {
      // 32 bytes of header, then frames of 24 bytes of header and one page each.
      const std::size_t frame = 24 + static_cast<std::size_t>(pageSize);
      for (std::size_t at = 32; at + frame <= bytes.size(); at += frame)
        Page(bytes, at + 24, static_cast<std::size_t>(pageSize), 0, ids);
      return ids;
    }
    for (std::size_t at = 0; at < bytes.size(); at += static_cast<std::size_t>(pageSize))
      Page(bytes, at, static_cast<std::size_t>(pageSize), at == 0 ? 100 : 0, ids);
    return ids;
  }

 private:
  static std::vector<unsigned char> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static bool Varint(const std::vector<unsigned char>& b, std::size_t& at, std::size_t end,
                     std::uint64_t& value) {
    value = 0;
    for (int i = 0; i < 9; ++i) {
      if (at >= end) return false;
      const unsigned char c = b[at++];
      if (i == 8) {
        value = (value << 8) | c;
        return true;
      }
      value = (value << 7) | (c & 0x7f);
      if (!(c & 0x80)) return true;
    }
    return true;
  }
  static std::size_t Size(std::uint64_t type) {
    static constexpr std::size_t kSizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < 10) return kSizes[type];
    return type >= 12 ? static_cast<std::size_t>((type - 12) / 2) : 0;
  }
  // Every cell of a table leaf page: a draw when its record has the draws' shape.
  static void Page(const std::vector<unsigned char>& b, std::size_t page, std::size_t size,
                   std::size_t header, std::set<std::int64_t>& ids) {
    const std::size_t end = std::min(page + size, b.size());
    const std::size_t h = page + header;
    if (h + 8 > end || b[h] != 0x0d) return;
    const std::size_t cells = (b[h + 3] << 8) | b[h + 4];
    for (std::size_t c = 0; c < cells; ++c) {
      const std::size_t ptr = h + 8 + 2 * c;
      if (ptr + 2 > end) return;
      std::size_t at = page + ((b[ptr] << 8) | b[ptr + 1]);
      std::uint64_t length, rowid, headerSize;
      if (!Varint(b, at, end, length) || !Varint(b, at, end, rowid)) continue;
      const std::size_t record = at;
      if (record + length > end || !Varint(b, at, end, headerSize)) continue;
      std::vector<std::uint64_t> types;
      while (at < record + headerSize && at < end) {
        std::uint64_t t;
        if (!Varint(b, at, end, t)) break;
        types.push_back(t);
      }
      std::size_t body = 0;
      for (auto t : types) body += Size(t);
      if (headerSize + body != length) continue;
      if (IsDraw(types)) ids.insert(static_cast<std::int64_t>(rowid));
    }
  }
  static bool IsDraw(const std::vector<std::uint64_t>& t) {
    if (t.size() < 11 || t.size() > 14) return false;
    auto whole = [](std::uint64_t x) { return x >= 1 && x <= 9 && x != 7; };
    auto number = [](std::uint64_t x) { return x >= 1 && x <= 9; };
    auto text = [](std::uint64_t x) { return x >= 13 && x % 2 == 1; };
    return t[0] == 0 && whole(t[1]) && whole(t[2]) && whole(t[3]) && whole(t[4]) && text(t[5]) &&
           text(t[6]) && (text(t[7]) || t[7] == 13) && number(t[8]) && whole(t[9]) &&
           number(t[10]) && (t.size() < 12 || t[11] == 0 || text(t[11])) &&
           (t.size() < 13 || t[12] == 0 || whole(t[12])) &&
           (t.size() < 14 || t[13] == 0 || text(t[13]));
  }
};

}  // namespace bombo::test
