/*
 * Keeps the list of active colliders, a ground-plane grid over it, and the trigger contacts of the
 * last fixed step. A query first makes sure the grid is current, gathers candidate indices from
 * the cells its box touches, then tests exact shapes and hands matches to a visitor. The trigger
 * update uses the same walk to collect this step's pairs and compares them with the stored ones to
 * find enters and exits. All of it shares one state object without locks, so it must stay on one
 * thread.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <exception>
#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ShapeMath.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Runtime.h"

namespace engine {
namespace {

constexpr float kCell = 4.0f;     // grid cell edge on the ground plane
constexpr float kMargin = 0.5f;   // how far a collider may move between rebuilds and still be found
constexpr long kMaxCells = 64;    // larger colliders are kept in a list every query looks at

// One entry per pair, whichever side found it. The orders are stored beside the references so that
// sorting and comparing still work after a collider is destroyed.
struct Contact {
  std::uint64_t a, b;  // creation orders, a < b
  Ref<Collider> first, second;
};

// A member as the last rebuild saw it.
struct Synced {
  Bounds bounds;
  bool sphere = false;
  float radius = 0;  // world radius of a sphere
};

// The cells, the large list and synced all refer to members by index. Inserting or erasing a
// member shifts those indices, so both must set dirty.
struct State {
  std::uint64_t nextOrder = 1;
  std::vector<Collider*> members;  // taking part, in creation order
  std::vector<Synced> synced;      // parallel to members once built
  bool dirty = true;
  int builtFrame = -1, builtFixed = -1;
  std::unordered_map<std::int64_t, std::vector<int>> cells;
  std::vector<int> large;
  std::vector<int> scratch;
  std::vector<Contact> contacts;  // sorted by (a, b)
};

// Never destroyed: colliders leave it from their destructors, which may run when the runtime goes at exit.
State& S() {
  static State* state = new State;
  return *state;
}
// Linked with every collider, so the triggers run wherever colliders exist.
[[maybe_unused]] const int triggerSystem =
    Runtime::RegisterSystem(Runtime::Phase::FixedStep, [] { PhysicsWorld::UpdateTriggers(); });

StaticResetHook resetHook{[] {
  State& s = S();
  std::uint64_t next = s.nextOrder;  // orders stay unique across resets
  s = State{};
  s.nextOrder = next;
}};

// x fills the upper 32 bits and z the lower. Without the mask a negative z would spread its sign
// bits over x.
std::int64_t CellKey(long x, long z) { return (static_cast<std::int64_t>(x) << 32) ^ (z & 0xffffffffL); }
// Floor keeps cells equally wide across zero: -1 / 4 = -0.25 goes to cell -1, where a plain cast
// would put it in cell 0 with +1.
long CellOf(float v) { return static_cast<long>(std::floor(v / kCell)); }
// Boxes beyond this reach (or not finite) skip the grid.
bool Small(Vector3 lo, Vector3 hi) {
  constexpr float kReach = 1e6f;
  // NaN fails these comparisons too, so CellOf never converts a value that long can't hold. Height
  // is ignored because the grid only covers x and z.
  return std::fabs(lo.x) < kReach && std::fabs(hi.x) < kReach && std::fabs(lo.z) < kReach && std::fabs(hi.z) < kReach;
}

// Inside a fixed step the grid is reused while nothing marked it dirty and its frame and step
// stamps still match.
void EnsureBuilt() {
  State& s = S();
  Runtime& rt = Runtime::Instance();
  // Outside the fixed step queries are rare (tools, input, set-up): they see every object where it is now.
  if (rt.inFixedStep && !s.dirty && s.builtFrame == rt.frameCount && s.builtFixed == rt.fixedStepCount) return;
  PhysicsWorld::Rebuild();
}

// Separating-axis test of two oriented boxes.
bool BoxBox(const BoxCollider& a, const BoxCollider& b) {
  Quaternion qa = a.transform().rotation(), qb = b.transform().rotation();
  std::array<Vector3, 3> A{qa * Vector3::right(), qa * Vector3::up(), qa * Vector3::forward()};
  std::array<Vector3, 3> B{qb * Vector3::right(), qb * Vector3::up(), qb * Vector3::forward()};
  Vector3 ha = a.worldHalfSize(), hb = b.worldHalfSize();
  std::array<float, 3> ea{ha.x, ha.y, ha.z}, eb{hb.x, hb.y, hb.z};
  Vector3 d = b.bounds().center - a.bounds().center;
  auto separated = [&](Vector3 axis) {
    // Nearly parallel edges give a cross product close to zero, which says nothing about
    // separation; the face axes settle that case.
    if (axis.sqrMagnitude() < 1e-10f) return false;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += ea[static_cast<std::size_t>(i)] * std::fabs(Vector3::Dot(A[static_cast<std::size_t>(i)], axis));
      rb += eb[static_cast<std::size_t>(i)] * std::fabs(Vector3::Dot(B[static_cast<std::size_t>(i)], axis));
    }
    // Both sides grow with the axis length, so axes needn't be normalized. Two boxes with half
    // size 0.5 whose centres lie 3 apart along x are separated, as 3 > 1; boxes that just touch
    // count as meeting.
    return std::fabs(Vector3::Dot(d, axis)) > ra + rb;
  };
  for (auto& axis : A)
    if (separated(axis)) return false;
  for (auto& axis : B)
    if (separated(axis)) return false;
  // The face normals alone miss boxes that pass edge to edge, so the nine edge pairs are tested as
  // well.
  for (auto& x : A)
    for (auto& y : B)
      if (separated(Vector3::Cross(x, y))) return false;
  return true;
}

}  // namespace

std::uint64_t PhysicsWorld::NextOrder() { return S().nextOrder++; }

// Inserts by creation order, not at the end, so an old collider that is enabled again returns to
// its former place in query results. Adding a member twice has no effect.
void PhysicsWorld::Add(Collider& collider) {
  auto& m = S().members;
  auto it = std::lower_bound(m.begin(), m.end(), &collider,
                             [](Collider* x, Collider* y) { return x->creationOrder() < y->creationOrder(); });
  if (it != m.end() && *it == &collider) return;
  m.insert(it, &collider);
  S().dirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  auto& m = S().members;
  auto it = std::find(m.begin(), m.end(), &collider);
  if (it == m.end()) return;
  m.erase(it);
  S().dirty = true;
}

void PhysicsWorld::MarkDirty() { S().dirty = true; }
int PhysicsWorld::count() { return static_cast<int>(S().members.size()); }

void PhysicsWorld::Rebuild() {
  State& s = S();
  Runtime& rt = Runtime::Instance();
  // Empties the lists but keeps the map entries, so rebuilding reuses their memory. The map's size
  // therefore counts cells used since the last reset, not only occupied ones.
  for (auto& [key, list] : s.cells) list.clear();
  s.large.clear();
  s.synced.resize(s.members.size());
  for (int i = 0; i < static_cast<int>(s.members.size()); ++i) {
    Collider* c = s.members[static_cast<std::size_t>(i)];
    Synced& synced = s.synced[static_cast<std::size_t>(i)];
    Bounds b = c->bounds();
    auto* sphere = dynamic_cast<SphereCollider*>(c);
    synced = {b, sphere != nullptr, sphere != nullptr ? b.extents.x : 0};
    Vector3 lo = b.min(), hi = b.max();
    if (!Small(lo, hi)) {
      s.large.push_back(i);
      continue;
    }
    // The margin lists a collider in cells it might drift into. A sphere of radius 0.5 at x = 3.2
    // ends at 3.7, and 4.2 with the margin, so it is in cells 0 and 1.
    long x0 = CellOf(lo.x - kMargin), x1 = CellOf(hi.x + kMargin);
    long z0 = CellOf(lo.z - kMargin), z1 = CellOf(hi.z + kMargin);
    // A footprint of 8 by 8 cells still goes into the grid; 9 by 8 makes 72 and goes to the large
    // list.
    if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCells) {
      s.large.push_back(i);
      continue;
    }
    for (long x = x0; x <= x1; ++x)
      for (long z = z0; z <= z1; ++z) s.cells[CellKey(x, z)].push_back(i);
  }
  s.dirty = false;
  s.builtFrame = rt.frameCount;
  s.builtFixed = rt.fixedStepCount;
}

namespace {
// Indices of the members whose grid cells meet `box`, ascending (creation order); `found` is reused. Cells
// mark members in a bit set, which then lists them in order without sorting.
void GatherCandidates(const Bounds& box, std::vector<int>& found) {
  State& s = S();
  found.clear();
  Vector3 lo = box.min(), hi = box.max();
  const bool small = Small(lo, hi);
  long x0 = small ? CellOf(lo.x) : 0, x1 = small ? CellOf(hi.x) : 0;
  long z0 = small ? CellOf(lo.z) : 0, z1 = small ? CellOf(hi.z) : 0;
  const int n = static_cast<int>(s.members.size());
  // When the box spans more cells than the map holds, or can't be placed on the grid, listing
  // every member is the cheaper or only choice. Extra candidates do no harm, since callers test
  // the shapes themselves.
  if (!small || (x1 - x0 + 1) * (z1 - z0 + 1) > static_cast<long>(s.cells.size())) {
    for (int i = 0; i < n; ++i) found.push_back(i);
    return;
  }
  static std::vector<std::uint64_t> bits;
  // One bit per member, rounded up to whole words: 70 members need (70 + 63) / 64 = 2 words.
  bits.assign(static_cast<std::size_t>((n + 63) / 64), 0);
  // Member 70 sets bit 6 of word 1. A collider found in several cells sets the same bit again, so
  // it is listed once.
  auto mark = [&](int i) { bits[static_cast<std::size_t>(i) >> 6] |= 1ull << (i & 63); };
  for (long x = x0; x <= x1; ++x)
    for (long z = z0; z <= z1; ++z) {
      auto it = s.cells.find(CellKey(x, z));
      if (it != s.cells.end())
        for (int i : it->second) mark(i);
    }
  // Large colliders are in no cell, so without this line grid queries would miss them.
  for (int i : s.large) mark(i);
  // Takes the lowest set bit, then clears it with word & (word - 1). Bit 6 of word 1 gives 64 + 6
  // = 70.
  for (std::size_t w = 0; w < bits.size(); ++w)
    for (std::uint64_t word = bits[w]; word != 0; word &= word - 1)
      found.push_back(static_cast<int>(w * 64) + std::countr_zero(word));
}

// The shared scratch list serves the usual case; a query made while another walks its list gets its own.
struct Scratch {
  std::vector<int> local;
  std::vector<int>& list;
  static int& Depth() {
    static int depth = 0;
    return depth;
  }
  // Only the outermost query borrows the shared list. A visitor that starts another query would
  // otherwise clear the list being walked.
  Scratch() : list(Depth() == 0 ? S().scratch : local) { ++Depth(); }
  ~Scratch() { --Depth(); }
  // A copy would lower the depth on destruction without ever having raised it.
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
};
}  // namespace

// Visits colliders near the box, not only those that touch it; exact tests are up to the visitor,
// which returns false to stop.
void PhysicsWorld::ForEachCandidate(const Bounds& box, const std::function<bool(Collider&)>& visit) {
  EnsureBuilt();
  State& s = S();
  Scratch scratch;
  GatherCandidates(box, scratch.list);
  for (int i : scratch.list) {
    // A visitor can run code that removes members, so an index gathered earlier may now lie past
    // the end.
    if (static_cast<std::size_t>(i) >= s.members.size()) continue;
    Collider* c = s.members[static_cast<std::size_t>(i)];
    // Checked at each collider's turn because an earlier visit may have disabled or destroyed it.
    if (!c->IsAlive() || !c->participating()) continue;
    if (!visit(*c)) break;
  }
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::uint32_t mask, bool triggers,
                                 const std::function<bool(Collider&)>& visit) {
  EnsureBuilt();
  State& s = S();
  Scratch scratch;
  const Bounds box{center, {radius, radius, radius}};
  GatherCandidates(box, scratch.list);
  for (int i : scratch.list) {
    if (static_cast<std::size_t>(i) >= s.members.size()) continue;
    Collider* c = s.members[static_cast<std::size_t>(i)];
    if (!c->IsAlive() || !c->participating()) continue;
    if (c->isTrigger() && !triggers) continue;
    int layer = c->gameObject().layer();
    if (layer < 0 || layer >= 32 || ((mask >> layer) & 1u) == 0) continue;
    const Synced& at = s.synced[static_cast<std::size_t>(i)];
    bool meets;
    // Spheres are tested where the last rebuild saw them, without reading their transform; other
    // shapes compute their closest point from the current one. Radii 2 and 0.5 meet when the
    // squared distance is at most 6.25.
    if (at.sphere) {
      float reach = radius + at.radius;
      meets = (at.bounds.center - center).sqrMagnitude() <= reach * reach;
    } else {
      meets = IntersectsSphere(*c, center, radius);
    }
    if (meets && !visit(*c)) break;
  }
}

// A centre inside the shape is its own closest point, so the distance is 0 and even a zero radius
// meets it.
bool PhysicsWorld::IntersectsSphere(const Collider& c, Vector3 center, float radius) {
  Vector3 p = c.ClosestPoint(center);
  return (p - center).sqrMagnitude() <= radius * radius;
}

bool PhysicsWorld::Intersects(const Collider& a, const Collider& b) {
  // The box comparison is cheap and rules out distant pairs before the costlier shape tests.
  if (!a.bounds().Intersects(b.bounds())) return false;
  // A sphere on either side reduces the pair to one closest-point test, so no separate code is
  // needed for each partner shape.
  if (auto* sa = dynamic_cast<const SphereCollider*>(&a)) return IntersectsSphere(b, sa->bounds().center, sa->worldRadius());
  if (auto* sb = dynamic_cast<const SphereCollider*>(&b)) return IntersectsSphere(a, sb->bounds().center, sb->worldRadius());
  const CapsuleCollider* cap = dynamic_cast<const CapsuleCollider*>(&a);
  const Collider* other = &b;
  if (cap == nullptr) {
    cap = dynamic_cast<const CapsuleCollider*>(&b);
    other = &a;
  }
  if (cap != nullptr) {
    Vector3 p0, p1;
    float r;
    cap->WorldSegment(p0, p1, r);
    float t = 0;
    // A capsule meets the other shape if some point of its inner segment comes within r of it.
    // That distance is convex along the segment for convex shapes, so one minimum search is
    // enough. If the other is a capsule too, its ClosestPoint accounts for its own radius.
    float best = shape::MinimiseConvex(
        [&](float u) {
          Vector3 p = p0 + (p1 - p0) * u;
          return (other->ClosestPoint(p) - p).magnitude();
        },
        t);
    return best <= r;
  }
  auto* ba = dynamic_cast<const BoxCollider*>(&a);
  auto* bb = dynamic_cast<const BoxCollider*>(&b);
  if (ba != nullptr && bb != nullptr) return BoxBox(*ba, *bb);
  // A new collider type reaches this line unless it is paired with a sphere or capsule, and then
  // never meets anything; give it a case above.
  return false;
}

void PhysicsWorld::UpdateTriggers() {
  State& s = S();
  // This step's contacts: every trigger against every collider it meets.
  std::vector<Collider*> triggers;
  for (Collider* c : s.members)
    if (c->isTrigger() && c->IsAlive() && c->participating()) triggers.push_back(c);
  // With no triggers left the update must still run once while old contacts remain, so that their
  // exits are sent.
  if (triggers.empty() && s.contacts.empty()) return;
  std::vector<Contact> now;
  for (Collider* t : triggers) {
    if (!t->IsAlive() || !t->participating()) continue;
    ForEachCandidate(t->bounds(), [&](Collider& other) {
      if (&other == t) return true;
      // With triggers 3 and 7, collider 3 records the pair and 7 skips it.
      if (other.isTrigger() && other.creationOrder() < t->creationOrder()) return true;  // found from the other side
      if (!Intersects(*t, other)) return true;
      std::uint64_t a = t->creationOrder(), b = other.creationOrder();
      Collider* first = t;
      Collider* second = &other;
      // Keeps the older collider first, so a pair has the same key in every step.
      if (a > b) std::swap(a, b), std::swap(first, second);
      now.push_back({a, b, Ref<Collider>(first), Ref<Collider>(second)});
      return true;
    });
  }
  auto less = [](const Contact& x, const Contact& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; };
  // set_difference needs both lists sorted by the same rule; the stored contacts are the previous
  // step's sorted list.
  std::sort(now.begin(), now.end(), less);
  now.erase(std::unique(now.begin(), now.end(), [](const Contact& x, const Contact& y) { return x.a == y.a && x.b == y.b; }),
            now.end());

  std::vector<Contact> exited, entered;
  // If the last step had (1,2) and (1,3) and this one has (1,3) and (2,4), then (1,2) exited and
  // (2,4) entered, while (1,3) calls nothing.
  std::set_difference(s.contacts.begin(), s.contacts.end(), now.begin(), now.end(), std::back_inserter(exited), less);
  std::set_difference(now.begin(), now.end(), s.contacts.begin(), s.contacts.end(), std::back_inserter(entered), less);
  // Stored before any callback runs. The callbacks below work from the separate exited and entered
  // lists.
  s.contacts = std::move(now);

  auto tell = [](const Ref<Collider>& receiverSide, const Ref<Collider>& otherSide, bool enter) {
    Collider* self = receiverSide.get();
    Collider* other = otherSide.get();
    if (self == nullptr || other == nullptr) return;
    GameObject& go = self->gameObject();
    if (!go.activeInHierarchy()) return;
    // Collected up front as references, because a callback may add or remove components or destroy
    // a behaviour still waiting its turn.
    std::vector<Ref<Behaviour>> receivers;
    for (auto& comp : go.components())
      if (auto* b = dynamic_cast<Behaviour*>(comp.get()); b != nullptr && b->IsAlive()) receivers.emplace_back(b);
    for (auto& ref : receivers) {
      Behaviour* b = ref.get();
      // Looked up again for each receiver, since the previous callback may have destroyed the
      // other collider.
      Collider* o = otherSide.get();
      if (b == nullptr || o == nullptr || !b->gameObject().activeInHierarchy()) continue;
      try {
        if (enter) {
          b->OnTriggerEnter(*o);
        } else {
          b->OnTriggerExit(*o);
        }
      } catch (const std::exception& e) {
        // An exception from one behaviour is logged and the remaining receivers are still told.
        // Only types derived from std::exception are caught here.
        Debug::LogError(std::string(enter ? "OnTriggerEnter: " : "OnTriggerExit: ") + e.what());
      }
    }
  };
  // A destroyed collider ends its contacts without exits: there is nothing left to hand over.
  for (auto& c : exited) {
    tell(c.first, c.second, false);
    tell(c.second, c.first, false);
  }
  // Runs after all exits, so a behaviour that leaves one collider and meets another in the same
  // step hears of the exit first.
  for (auto& c : entered) {
    tell(c.first, c.second, true);
    tell(c.second, c.first, true);
  }
}

}  // namespace engine
