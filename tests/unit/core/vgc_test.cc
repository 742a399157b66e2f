// The collected heap: size classes, the collection threshold, roots,
// hash roots, contexts, statistics and internal errors.
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "core/diagnostic.h"
#include "core/hash.h"
#include "core/varray.h"
#include "core/vgc.h"

namespace {

constexpr size_t threshold_floor = 16 * 1024 * 1024;

// Makes the next gc_collect collect for certain.
void force_collection() {
  gc_allocated_last = 0;
  gc_collect();
}

bool same_page(const void *a, const void *b) {
  return uintptr_t(a) >> 12 == uintptr_t(b) >> 12;
}

// Two objects of `size` bytes on one page, so that the first, kept alive
// by the caller, keeps the page while the second is observed.
// They are cleared: registered as trees, they read as error_mark nodes
// with nothing to mark.
void alloc_pair(size_t size, void **kept, void **observed) {
  for (;;) {
    *kept = gc_alloc_cleared(size);
    *observed = gc_alloc_cleared(size);
    if (same_page(*kept, *observed)) return;
  }
}

TEST(Vgc, RequestsMapToTheirSizeClass) {
  struct {
    size_t request, object;
  } cases[] = {
      {0, 8},     {1, 8},      {8, 8},     {9, 16},    {16, 16},   {17, 20},     {20, 20},
      {21, 32},   {64, 64},    {65, 112},  {112, 112}, {113, 128}, {200, 256},   {256, 256},
      {257, 512}, {1000, 1024}, {4096, 4096}, {5000, 8192}, {70000, 131072},
  };
  for (auto c : cases) {
    void *p = gc_alloc_object(c.request);
    EXPECT_EQ(gc_object_size(p), c.object) << "request " << c.request;
    // Any address inside a multi-page span finds its page.
    if (c.object > 4096) EXPECT_EQ(gc_object_size(static_cast<char *>(p) + c.object - 1), c.object);
  }
}

TEST(Vgc, ObjectsOfAClassAreDistinctAndAligned) {
  std::vector<char *> objects;
  for (int i = 0; i < 300; i++) {  // more than one page of 20-byte objects
    auto *p = static_cast<char *>(gc_alloc_cleared(20));
    for (int k = 0; k < 20; k++) ASSERT_EQ(p[k], 0);
    std::memset(p, i, 20);
    objects.push_back(p);
  }
  for (int i = 0; i < 300; i++) {
    EXPECT_EQ(uintptr_t(objects[i]) % 4, 0u);
    EXPECT_EQ(objects[i][0], char(i));
    EXPECT_EQ(objects[i][19], char(i));
  }
}

TEST(Vgc, CollectsOnlyPastThresholdOfSurvivingVolume) {
  vgc_init();
  EXPECT_EQ(gc_allocated_last, threshold_floor);
  void *kept, *dropped;
  alloc_pair(1024, &kept, &dropped);
  tree root = static_cast<tree>(kept);
  gc_register_tree_root(&root, 1);

  // Twice the floor: stop one 1024-byte object short of it.
  while (gc_allocated + 1024 < threshold_floor * 2) gc_alloc_object(1024);
  size_t before = gc_allocated;
  gc_collect();
  EXPECT_EQ(gc_allocated, before) << "collected below the threshold";
  EXPECT_EQ(gc_is_marked(dropped), 1);

  gc_alloc_object(1024);
  gc_collect();
  EXPECT_LT(gc_allocated, before) << "did not collect at the threshold";
  EXPECT_EQ(gc_allocated_last, threshold_floor) << "the floor is 16 MiB";
  EXPECT_EQ(gc_is_marked(kept), 1);
  EXPECT_EQ(gc_is_marked(dropped), 0);
  vgc_del_root(&root);
  vgc_init();
}

struct pair_record {
  void *object;
  int padding[3];
};

void mark_pair_record(void *element) {
  gc_set_mark_bit(static_cast<pair_record *>(element)->object);
}

TEST(Vgc, RootsKeepWhatTheyReach) {
  // Typed roots of each kind, and a generic root whose stride is not a
  // pointer's.
  void *kept[6], *dropped[6];
  for (int i = 0; i < 6; i++) alloc_pair(48, &kept[i], &dropped[i]);

  tree trees[2] = {static_cast<tree>(kept[0]), nullptr};
  rtx rtxs[1] = {static_cast<rtx>(kept[1])};
  virtual_array *tree_arrays[1] = {virtual_array_create(3, sizeof(tree), "trees")};
  virtual_array_at<tree>(tree_arrays[0], 2) = static_cast<tree>(kept[2]);
  virtual_array *rtx_arrays[1] = {virtual_array_create(2, sizeof(rtx), "rtxs")};
  virtual_array_at<rtx>(rtx_arrays[0], 1) = static_cast<rtx>(kept[3]);
  pair_record records[2] = {{kept[4], {}}, {kept[5], {}}};

  gc_register_tree_root(trees, 2);
  gc_register_rtx_root(rtxs, 1);
  gc_register_tree_varray_root(tree_arrays, 1);
  gc_register_rtx_varray_root(rtx_arrays, 1);
  gc_register_root(records, 2, sizeof(pair_record), mark_pair_record);
  force_collection();

  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(gc_is_marked(kept[i]), 1) << "root " << i;
    EXPECT_EQ(gc_is_marked(dropped[i]), 0) << "root " << i;
  }
  for (void *base : {static_cast<void *>(trees), static_cast<void *>(rtxs),
                     static_cast<void *>(tree_arrays), static_cast<void *>(rtx_arrays),
                     static_cast<void *>(records)})
    vgc_del_root(base);
  free(tree_arrays[0]);
  free(rtx_arrays[0]);
}

// A mark finds its own object in every size class: on a page of many
// objects the neighbour before or after a kept one stays unmarked; a span
// of one object is marked whole.
TEST(Vgc, MarksFindTheirObjectInEverySizeClass) {
  const size_t sizes[] = {8, 16, 20, 32, 64, 112, 128, 256, 512, 1024, 2048};
  constexpr size_t n = sizeof sizes / sizeof sizes[0];
  pair_record records[2 * n + 2] = {};
  void *dropped[2 * n];
  for (size_t i = 0; i < n; i++) {
    alloc_pair(sizes[i], &records[2 * i].object, &dropped[2 * i]);        // kept first
    alloc_pair(sizes[i], &dropped[2 * i + 1], &records[2 * i + 1].object);  // kept second
  }
  records[2 * n].object = gc_alloc_cleared(4096);
  records[2 * n + 1].object = gc_alloc_cleared(70000);
  gc_register_root(records, int(2 * n + 2), sizeof(pair_record), mark_pair_record);
  force_collection();
  vgc_del_root(records);

  for (size_t i = 0; i < 2 * n + 2; i++) EXPECT_EQ(gc_is_marked(records[i].object), 1) << i;
  for (size_t i = 0; i < 2 * n; i++)
    EXPECT_EQ(gc_is_marked(dropped[i]), 0) << "size " << sizes[i / 2] << (i % 2 ? " before" : " after");
}

TEST(Vgc, PendingTreesGrowPastTheirFirstCapacity) {
  constexpr int count = 10000;  // the first pending array holds 4096
  std::vector<tree> trees(count);
  for (auto &t : trees) t = static_cast<tree>(gc_alloc_cleared(24));
  gc_register_tree_root(trees.data(), count);
  force_collection();
  for (tree t : trees) ASSERT_EQ(gc_is_marked(t), 1);
  vgc_del_root(trees.data());
}

unsigned pointer_hash(const void *key) {
  return unsigned(uintptr_t(key) >> 3);
}
bool pointer_equal(const void *a, const void *b) {
  return a == b;
}

TEST(Vgc, TreeHashRootMarksTheKeys) {
  void *kept, *dropped;
  alloc_pair(40, &kept, &dropped);
  obstack_hash_table table;
  obstack_hash_init(&table, obstack_hash_new_entry, pointer_hash, pointer_equal, 7);
  obstack_hash_lookup(kept, &table, true, nullptr);
  obstack_hash_table *tables[1] = {&table};
  gc_register_tree_hash_root(tables, 1);
  force_collection();
  EXPECT_EQ(gc_is_marked(kept), 1);
  EXPECT_EQ(gc_is_marked(dropped), 0);
  vgc_del_root(tables);
  obstack_hash_free(&table);
}

// Hash roots stay registered for the life of the program, so their tables
// must too; they are emptied after use.
hashval_t htab_pointer_hash(const void *p) {
  return hashval_t(uintptr_t(p) >> 3);
}

TEST(Vgc, HashRootsLoseUnmarkedEntries) {
  static htab_t table = htab_create(31, htab_pointer_hash, htab_eq_pointer, nullptr);
  static bool registered = false;
  if (!registered) gc_register_hash_root(table, nullptr, nullptr);
  registered = true;

  void *kept, *dropped;
  alloc_pair(36, &kept, &dropped);
  tree root = static_cast<tree>(kept);
  gc_register_tree_root(&root, 1);
  *htab_find_slot(table, kept, INSERT) = kept;
  *htab_find_slot(table, dropped, INSERT) = dropped;

  force_collection();
  EXPECT_EQ(htab_elements(table), 1u);
  EXPECT_EQ(htab_find(table, kept), kept);
  EXPECT_EQ(htab_find(table, dropped), nullptr);
  vgc_del_root(&root);
  htab_empty(table);
}

// A hash root whose own test keeps every entry, and whose marker marks it.
int keep_all(const void *) {
  return 1;
}
void mark_entry(const void *entry) {
  gc_set_mark_bit(entry);
}

TEST(Vgc, HashRootMarkerKeepsEntriesAlive) {
  static htab_t table = htab_create(31, htab_pointer_hash, htab_eq_pointer, nullptr);
  static bool registered = false;
  if (!registered) gc_register_hash_root(table, keep_all, mark_entry);
  registered = true;

  void *object = gc_alloc_object(36);
  *htab_find_slot(table, object, INSERT) = object;
  force_collection();
  EXPECT_EQ(htab_find(table, object), object);
  EXPECT_EQ(gc_is_marked(object), 1);
  htab_empty(table);
}

// Entries of a table that keeps only marked ones, each marking the object
// it links to; the table visits them by rank.
struct chain_link {
  chain_link *next;
  int rank;
};
hashval_t chain_link_hash(const void *p) {
  return hashval_t(static_cast<const chain_link *>(p)->rank);
}
void mark_chain_next(const void *entry) {
  if (const chain_link *next = static_cast<const chain_link *>(entry)->next) gc_set_mark_bit(next);
}

// `count` cleared links of one page.
std::vector<chain_link *> links_on_one_page(int count) {
  for (;;) {
    std::vector<chain_link *> links;
    for (int i = 0; i < count; i++)
      links.push_back(static_cast<chain_link *>(gc_alloc_cleared(sizeof(chain_link))));
    bool together = true;
    for (chain_link *l : links) together = together && same_page(l, links[0]);
    if (together) return links;
  }
}

TEST(Vgc, HashRootEntriesMarkedLaterInTheCollectionStay) {
  // A chain 2 -> 1 -> 0 that only a root to link 2 reaches, visited from
  // link 0 up: links 0 and 1 are marked only after their own visit, each
  // through the entry after it.  Link 3 is reached by nothing.
  static htab_t chain = htab_create(31, chain_link_hash, htab_eq_pointer, nullptr);
  // And an entry of `early` whose object only the entry of `marking`,
  // visited after it, marks.
  static htab_t early = htab_create(31, chain_link_hash, htab_eq_pointer, nullptr);
  static htab_t marking = htab_create(31, chain_link_hash, htab_eq_pointer, nullptr);
  static bool registered = false;
  if (!registered) {
    gc_register_hash_root(marking, keep_all, mark_chain_next);
    gc_register_hash_root(early, nullptr, nullptr);
    gc_register_hash_root(chain, nullptr, mark_chain_next);
  }
  registered = true;

  std::vector<chain_link *> links = links_on_one_page(6);
  for (int i = 0; i < 4; i++) {
    links[i]->rank = i;
    links[i]->next = i > 0 && i < 3 ? links[i - 1] : nullptr;
    *htab_find_slot(chain, links[i], INSERT) = links[i];
  }
  pair_record records[1] = {{links[2], {}}};
  gc_register_root(records, 1, sizeof records[0], mark_pair_record);
  chain_link *late = links[4], *marker = links[5];
  *htab_find_slot(early, late, INSERT) = late;
  marker->next = late;
  *htab_find_slot(marking, marker, INSERT) = marker;

  force_collection();
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(gc_is_marked(links[i]), 1) << "link " << i;
    EXPECT_EQ(htab_find(chain, links[i]), links[i]) << "link " << i;
  }
  EXPECT_EQ(gc_is_marked(links[3]), 0);
  EXPECT_EQ(htab_find(chain, links[3]), nullptr);
  EXPECT_EQ(gc_is_marked(late), 1);
  EXPECT_EQ(htab_find(early, late), late) << "marked by the second table after its own visit";

  vgc_del_root(records);
  htab_empty(chain);
  htab_empty(early);
  htab_empty(marking);
}

int chain_marker_calls;
void count_and_mark_chain_next(const void *entry) {
  chain_marker_calls++;
  mark_chain_next(entry);
}

TEST(Vgc, HashRootMarkerRunsOnceForEachKeptEntry) {
  // A chain 4 -> 3 -> 2 -> 1 -> 0 visited from link 0 up, which only a
  // root to link 4 reaches: each round keeps one more link, and each link
  // is passed to the marker once, in whichever round it became kept.
  static htab_t chain = htab_create(31, chain_link_hash, htab_eq_pointer, nullptr);
  static bool registered = false;
  if (!registered) gc_register_hash_root(chain, nullptr, count_and_mark_chain_next);
  registered = true;

  std::vector<chain_link *> links = links_on_one_page(6);
  for (int i = 0; i < 6; i++) {
    links[i]->rank = i;
    links[i]->next = i > 0 && i < 5 ? links[i - 1] : nullptr;
    *htab_find_slot(chain, links[i], INSERT) = links[i];
  }
  pair_record records[1] = {{links[4], {}}};
  gc_register_root(records, 1, sizeof records[0], mark_pair_record);

  chain_marker_calls = 0;
  force_collection();
  EXPECT_EQ(chain_marker_calls, 5);
  EXPECT_EQ(htab_elements(chain), 5u);
  EXPECT_EQ(htab_find(chain, links[5]), nullptr);
  chain_marker_calls = 0;
  force_collection();
  EXPECT_EQ(chain_marker_calls, 5) << "a second collection marks the same";
  EXPECT_EQ(htab_elements(chain), 5u);

  vgc_del_root(records);
  htab_empty(chain);
}

TEST(Vgc, OuterContextObjectsSurviveInnerCollections) {
  void *kept, *outer;
  alloc_pair(56, &kept, &outer);  // both unreachable but for `kept`'s root
  tree root = static_cast<tree>(kept);
  gc_register_tree_root(&root, 1);

  vgc_push_context();
  gc_alloc_object(1u << 14);  // an inner page, released at the collection
  force_collection();
  EXPECT_EQ(gc_is_marked(outer), 1) << "outer object lost in an inner collection";
  force_collection();
  EXPECT_EQ(gc_is_marked(outer), 1) << "outer object lost in a second inner collection";
  EXPECT_EQ(gc_object_size(kept), 64u);
  vgc_pop_context();

  force_collection();
  EXPECT_EQ(gc_is_marked(kept), 1);
  EXPECT_EQ(gc_is_marked(outer), 0) << "not reclaimed after the context closed";
  vgc_del_root(&root);
}

TEST(Vgc, InnerContextObjectsAreCollectedInside) {
  vgc_push_context();
  void *kept, *dropped;
  alloc_pair(1u << 11, &kept, &dropped);  // 2048-byte objects, two to a page
  tree root = static_cast<tree>(kept);
  gc_register_tree_root(&root, 1);
  force_collection();
  EXPECT_EQ(gc_is_marked(kept), 1);
  EXPECT_EQ(gc_is_marked(dropped), 0);
  vgc_del_root(&root);
  vgc_pop_context();
}

// Stands in for a tree marker: counts what it marks as the second code.
gc_code_statistics *counted_codes;
void mark_and_count(void *element) {
  void *object = *static_cast<void **>(element);
  if (gc_set_mark_bit(object) || !gc_counting_codes) return;
  counted_codes->counts[1]++;
  counted_codes->bytes[1] += gc_object_size(object);
}

TEST(Vgc, StatisticsReportCodesAndSizes) {
  const char *names[] = {"first_code", "second_code"};
  unsigned counts[2] = {7, 7};  // stale counts are cleared first
  size_t bytes[2] = {7, 7};
  gc_code_statistics codes = {2, names, counts, bytes};
  gc_tree_code_statistics = counted_codes = &codes;
  void *object = gc_alloc_object(20);
  gc_register_root(&object, 1, sizeof object, mark_and_count);

  testing::internal::CaptureStderr();
  gc_print_statistics();
  std::string out = testing::internal::GetCapturedStderr();
  gc_tree_code_statistics = nullptr;
  vgc_del_root(&object);

  EXPECT_NE(out.find("\nTree                 Number            Bytes    % Total\n"
                     "second_code               1              20     100.000\n"
                     "Total                     1              20 \n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\nRTX                  Number            Bytes    % Total\n"
                     "Total                     0               0 \n"),
            std::string::npos);
  EXPECT_NE(out.find("\nSize   Allocated        Used    Overhead\n"), std::string::npos);
  EXPECT_NE(out.find("\n20          4096 "), std::string::npos) << "no row for 20-byte objects";
  EXPECT_NE(out.find("\nTotal "), std::string::npos);
  EXPECT_EQ(gc_allocated_last, threshold_floor) << "statistics leave the floor in place";
}

TEST(VgcDeathTest, InconsistenciesAreInternalErrors) {
  diag_initialize_global_context();
  int not_a_root;
  EXPECT_EXIT(vgc_del_root(&not_a_root), testing::ExitedWithCode(1),
              "vgc_del_root.*vgc-common.c:171");
  EXPECT_EXIT(
      {
        for (int i = 0; i < 65535; i++) vgc_push_context();
        vgc_push_context();
      },
      testing::ExitedWithCode(1), "vgc_push_context.*vgc-page.c:1144");
  EXPECT_EXIT(vgc_pop_context(), testing::ExitedWithCode(1), "vgc_pop_context");
}

}  // namespace
