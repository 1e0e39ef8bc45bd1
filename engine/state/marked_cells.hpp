#pragma once
// A fixed list of globals (numbers, texts, or the rows of a grid) that marks
// the cells it hands out for writing, so the trace's watch compares only
// those instead of the whole list at every frame's end (the 9,999 flags
// would otherwise be most of a headless run's cost).
//
// The marks are stamps: each block of 64 cells keeps the number of the
// globals' look (`globalsLook()`) during which a cell of it was last reached
// for writing. A watch remembers the look it last compared at and compares
// only the blocks stamped since, so any number of watches can share the
// marks and none of them clears them.
//
// A cell reached through a list that is not const (operator[], at, front,
// back) stamps its block, whether it is then written or only read; a
// reference kept from that access and written in a later frame would not be
// seen, so none is kept. Everything that hands out the whole list (data,
// begin, end, fill, an assignment, a span of it) stamps every block. Reads
// through a const list stamp nothing.
//
// The list reads like a std::array (`Reals<3> x{1, 2, 3}`, `x = {...}`, a
// range for, a span), and converts to and from one.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

namespace engine {

namespace detail {
// The present look: stamps written now carry it; every look of a watch
// moves it on. Starts at 1, so a block never reached (stamp 0) is older
// than every look.
inline std::uint32_t g_globalsLook = 1;
}  // namespace detail

inline std::uint32_t globalsLook() { return detail::g_globalsLook; }
// Begins a new look and gives its number: blocks stamped from now on are
// stamped with it, and a watch that compares at this look sees them at its
// next one.
inline std::uint32_t nextGlobalsLook() { return ++detail::g_globalsLook; }

// The stamps of one list, as a watch reads them: one a block of
// `cellsPerStamp` cells (64 entries of the list, each `cellsPerEntry`
// numbers or texts for a grid's rows).
struct CellStamps {
  const std::uint32_t* at = nullptr;  // null: the list is not marked, compare it all
  std::size_t cellsPerStamp = 0;
  const std::uint32_t* latest = nullptr;  // the newest of the stamps, so an untouched list is passed over at once
};

template <typename T, std::size_t N>
class MarkedCells {
 public:
  static_assert(N > 0, "a marked list has cells");
  static constexpr std::size_t kBlock = 64;
  static constexpr std::size_t kBlocks = (N + kBlock - 1) / kBlock;

  using value_type = T;
  using size_type = std::size_t;
  using reference = T&;
  using const_reference = const T&;
  using iterator = T*;
  using const_iterator = const T*;

  MarkedCells() = default;
  // The first cells from `init`, the rest value-initialised.
  MarkedCells(std::initializer_list<T> init) { std::copy_n(init.begin(), std::min(init.size(), N), cells_); }
  MarkedCells(const std::array<T, N>& from) { std::copy(from.begin(), from.end(), cells_); }
  // A list copied or moved in may differ from the one it replaces in any cell.
  MarkedCells(const MarkedCells& o) { std::copy(o.cells_, o.cells_ + N, cells_); }
  MarkedCells(MarkedCells&& o) noexcept { std::move(o.cells_, o.cells_ + N, cells_); }
  MarkedCells& operator=(const MarkedCells& o) {
    std::copy(o.cells_, o.cells_ + N, begin());
    return *this;
  }
  MarkedCells& operator=(MarkedCells&& o) noexcept {
    std::move(o.cells_, o.cells_ + N, begin());
    return *this;
  }
  // As an array's braces do: the first cells from `init`, the rest value-initialised.
  MarkedCells& operator=(std::initializer_list<T> init) {
    T* out = begin();
    const std::size_t n = std::min(init.size(), N);
    std::copy_n(init.begin(), n, out);
    std::fill(out + n, out + N, T{});
    return *this;
  }
  MarkedCells& operator=(const std::array<T, N>& from) {
    std::copy(from.begin(), from.end(), begin());
    return *this;
  }
  operator std::array<T, N>() const {
    std::array<T, N> out;
    std::copy(cells_, cells_ + N, out.begin());
    return out;
  }

  T& operator[](std::size_t i) {
    stamps_[i / kBlock] = latest_ = detail::g_globalsLook;
    return cells_[i];
  }
  const T& operator[](std::size_t i) const { return cells_[i]; }
  T& at(std::size_t i) {
    if (i >= N) throw std::out_of_range("MarkedCells::at");
    return (*this)[i];
  }
  const T& at(std::size_t i) const {
    if (i >= N) throw std::out_of_range("MarkedCells::at");
    return cells_[i];
  }
  T& front() { return (*this)[0]; }
  const T& front() const { return cells_[0]; }
  T& back() { return (*this)[N - 1]; }
  const T& back() const { return cells_[N - 1]; }

  T* data() {
    std::fill(stamps_, stamps_ + kBlocks, latest_ = detail::g_globalsLook);
    return cells_;
  }
  const T* data() const { return cells_; }
  T* begin() { return data(); }
  T* end() { return cells_ + N; }  // begin() has stamped them
  const T* begin() const { return cells_; }
  const T* end() const { return cells_ + N; }
  const T* cbegin() const { return cells_; }
  const T* cend() const { return cells_ + N; }

  static constexpr std::size_t size() { return N; }
  static constexpr bool empty() { return false; }
  void fill(const T& v) { std::fill(begin(), end(), v); }

  // The stamps as the watch reads them (a grid's entries are its rows of
  // `cellsPerEntry` cells).
  CellStamps stamps(std::size_t cellsPerEntry = 1) const { return {stamps_, kBlock * cellsPerEntry, &latest_}; }

  friend bool operator==(const MarkedCells& a, const MarkedCells& b) {
    return std::equal(a.cells_, a.cells_ + N, b.cells_);
  }

 private:
  T cells_[N]{};
  std::uint32_t stamps_[kBlocks] = {};  // 0: never reached
  std::uint32_t latest_ = 0;            // the newest of stamps_
};

}  // namespace engine
