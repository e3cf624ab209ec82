/*
 * Wraps std::filesystem and file streams so that the failures it checks come back as a text made
 * of the path and a reason. Listing goes through one template, Collect, which works with either
 * the flat or the recursive directory iterator. Each call stands alone, with no state kept between
 * calls.
 */
#include "engine/files/LocalFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string Reason(const fs::path& path, const std::string& why) { return path.string() + ": " + why; }

template <class Iterator>
bool Collect(const fs::path& folder, std::string_view extension, std::vector<fs::path>& files,
             std::string& error) {
  std::error_code code;
  // A folder that cannot be opened, or an increment that fails, sets `code` and ends the loop.
  for (Iterator it(folder, code), end; !code && it != end; it.increment(code)) {
    std::error_code typeCode;
    // The extension includes its dot and is the last one only: "a.b.dp" matches ".dp". An entry
    // whose type cannot be read is skipped without ending the listing.
    if (it->is_regular_file(typeCode) && it->path().extension() == extension) files.push_back(it->path());
  }
  if (code) {
    error = Reason(folder, code.message());
    return false;
  }
  return true;
}

}  // namespace

bool LocalFiles::CreateFolder(const fs::path& folder, std::string& error) {
  std::error_code code;
  fs::create_directories(folder, code);
  // Judged by the folder itself, because create_directories also returns false when it already
  // exists.
  if (fs::is_directory(folder)) return true;
  error = Reason(folder, code ? code.message() : "not a folder");
  return false;
}

bool LocalFiles::WriteFile(const fs::path& file, std::string_view bytes, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = Reason(file, std::strerror(errno));
    return false;
  }
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a failure on the last bytes shows in the test below.
  out.close();
  if (!out) {
    error = Reason(file, "write failed");
    return false;
  }
  return true;
}

std::optional<std::string> LocalFiles::ReadFile(const fs::path& file, std::string& error) {
  std::error_code code;
  if (!fs::is_regular_file(file, code)) {
    error = Reason(file, code ? code.message() : "no such file");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.is_open() || in.bad()) {
    error = Reason(file, "cannot read");
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::vector<fs::path>> LocalFiles::ListFiles(const fs::path& folder, std::string_view extension,
                                                           SearchOption option, std::string& error) {
  std::vector<fs::path> files;
  bool listed = option == SearchOption::AllDirectories
                    ? Collect<fs::recursive_directory_iterator>(folder, extension, files, error)
                    : Collect<fs::directory_iterator>(folder, extension, files, error);
  if (!listed) return std::nullopt;
  // Directory iterators give no fixed order.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace engine
