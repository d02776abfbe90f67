// The broadphase: Bullet's tree broadphase, except for how a moved object's searches for new
// pairs are answered. Bullet walks both trees (what rests and what moves) for the leaves that
// meet the moved one; here the moving set is also kept in a list by lowest x and each moving
// object keeps a list of what rests around it, so the leaves met come from those lists. They
// are then taken in the order Bullet's walk meets them, so the pairs, their order and Bullet's
// count of new pairs come out the same.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsDetail.h"

namespace engine {

namespace {

// Whether no bound is infinite or not a number (a sum of finite bounds is, unless it overflows,
// which only turns a finite box away).
bool Finite(const btDbvtVolume& v) {
  btScalar sum = v.Mins().x() + v.Mins().y() + v.Mins().z() + v.Maxs().x() + v.Maxs().y() + v.Maxs().z();
  return sum - sum == 0.0f;
}

// Whether leaf a comes before leaf b (two leaves of one tree) in Bullet's walks of a tree,
// which take each node's second child first.
bool WalkedBefore(const btDbvtNode* a, const btDbvtNode* b) {
  auto depth = [](const btDbvtNode* n) {
    int d = 0;
    for (; n->parent; n = n->parent) ++d;
    return d;
  };
  int da = depth(a), db = depth(b);
  for (; da > db; --da) a = a->parent;
  for (; db > da; --db) b = b->parent;
  while (a->parent != b->parent) {
    a = a->parent;
    b = b->parent;
  }
  return a == a->parent->childs[1];
}

// btDbvtBroadphase's lists of proxies by stage.
void ListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
  item->links[0] = nullptr;
  item->links[1] = list;
  if (list) list->links[0] = item;
  list = item;
}
void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
  if (item->links[0])
    item->links[0]->links[1] = item->links[1];
  else
    list = item->links[1];
  if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

class Broadphase : public btDbvtBroadphase {
 public:
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int group, int mask, btDispatcher* dispatcher) override {
    auto* proxy = static_cast<btDbvtProxy*>(
        btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher));
    Add(proxy);
    return proxy;
  }

  void setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    btDbvtVolume aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    // Coming out of the resting set, or a set-up or bounds this does not know: Bullet's own way.
    if (proxy->stage == STAGECOUNT || m_deferedcollide || m_prediction != 0.0f || !trusted_ || !Finite(aabb)) {
      bool resting = proxy->stage == STAGECOUNT;
      if (resting) ++restingVersion_;
      btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
      if (resting)
        Add(proxy);
      else
        Moved(proxy);
      return;
    }
    // btDbvtBroadphase::setAabb for a proxy in the moving set, its searches done below.
    bool docollide = false;
    ++m_updates_call;
    if (Intersect(proxy->leaf->volume, aabb)) {
      const btVector3 delta = aabbMin - proxy->m_aabbMin;
      btVector3 velocity(((proxy->m_aabbMax - proxy->m_aabbMin) / 2) * m_prediction);
      if (delta[0] < 0) velocity[0] = -velocity[0];
      if (delta[1] < 0) velocity[1] = -velocity[1];
      if (delta[2] < 0) velocity[2] = -velocity[2];
      if (m_sets[0].update(proxy->leaf, aabb, velocity, gDbvtMargin)) {
        ++m_updates_done;
        docollide = true;
      }
    } else {
      m_sets[0].update(proxy->leaf, aabb);
      ++m_updates_done;
      docollide = true;
    }
    ListRemove(proxy, m_stageRoots[proxy->stage]);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->stage = m_stageCurrent;
    ListAppend(proxy, m_stageRoots[m_stageCurrent]);
    if (!docollide) return;
    Moved(proxy);
    m_needcleanup = true;
    SearchResting(proxy);
    SearchMoving(proxy);
  }

  void destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) override {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    // Only a resting proxy can be on a list: one that leaves the resting set changes the version.
    if (proxy->stage == STAGECOUNT)
      ++restingVersion_;
    else
      Remove(proxy);
    around_.erase(proxy);
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
  }

  // Moves what stayed still long enough into the resting set.
  void calculateOverlappingPairs(btDispatcher* dispatcher) override {
    int resting = m_sets[1].m_leaves;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    if (m_sets[1].m_leaves != resting) ++restingVersion_;
    Refresh();
  }

  void resetPool(btDispatcher* dispatcher) override {
    btDbvtBroadphase::resetPool(dispatcher);
    moving_.clear();
    slot_.clear();
    around_.clear();
    ++restingVersion_;
    for (int stage = 0; stage < STAGECOUNT; ++stage)
      for (btDbvtProxy* p = m_stageRoots[stage]; p; p = p->links[1]) Add(p);
  }

  // The moving set by lowest x (minX: its leaf's, kept up to date), for the sweeps.
  const std::vector<physics_detail::MovingProxy>* MovingByX(btScalar& width) const {
    width = movingWidth_ + kSlack;
    return trusted_ ? &moving_ : nullptr;
  }

 private:
  struct Around {
    btDbvtVolume bounds;
    std::vector<btDbvtProxy*> resting;  // every resting proxy whose leaf meets `bounds`
    unsigned version = ~0u;
  };

  using Entry = physics_detail::MovingProxy;

  // --- the moving set by lowest x ---

  void Add(btDbvtProxy* proxy) {
    Entry e{proxy->leaf->volume.Mins().x(), proxy};
    auto at = std::upper_bound(moving_.begin(), moving_.end(), e.minX,
                               [](btScalar x, const Entry& m) { return x < m.minX; });
    if (!trusted_) at = moving_.end();
    int i = static_cast<int>(at - moving_.begin());
    moving_.insert(at, e);
    for (int k = i; k < static_cast<int>(moving_.size()); ++k) SlotOf(moving_[static_cast<std::size_t>(k)].proxy) = k;
    Widen(proxy->leaf->volume);
  }

  void Remove(btDbvtProxy* proxy) {
    int i = SlotOf(proxy);
    if (i < 0) return;
    moving_.erase(moving_.begin() + i);
    SlotOf(proxy) = -1;
    for (int k = i; k < static_cast<int>(moving_.size()); ++k) SlotOf(moving_[static_cast<std::size_t>(k)].proxy) = k;
  }

  // The proxy's leaf in the moving set has new bounds: its entry moves to its place.
  void Moved(btDbvtProxy* proxy) {
    int i = SlotOf(proxy);
    if (i < 0) return;
    const btDbvtVolume& v = proxy->leaf->volume;
    moving_[static_cast<std::size_t>(i)].minX = v.Mins().x();
    Widen(v);
    if (!trusted_) return;
    auto swap = [this](int a, int b) {
      std::swap(moving_[static_cast<std::size_t>(a)], moving_[static_cast<std::size_t>(b)]);
      SlotOf(moving_[static_cast<std::size_t>(a)].proxy) = a;
      SlotOf(moving_[static_cast<std::size_t>(b)].proxy) = b;
    };
    while (i > 0 && moving_[static_cast<std::size_t>(i)].minX < moving_[static_cast<std::size_t>(i) - 1].minX) {
      swap(i - 1, i);
      --i;
    }
    while (i + 1 < static_cast<int>(moving_.size()) &&
           moving_[static_cast<std::size_t>(i) + 1].minX < moving_[static_cast<std::size_t>(i)].minX) {
      swap(i, i + 1);
      ++i;
    }
  }

  void Widen(const btDbvtVolume& v) {
    if (!Finite(v)) {
      trusted_ = false;
      return;
    }
    movingWidth_ = std::max(movingWidth_, v.Maxs().x() - v.Mins().x());
  }

  // After Bullet's pass: drops what went to the resting set, measures the widest leaf anew and
  // sorts the list if it was left unsorted.
  void Refresh() {
    moving_.erase(std::remove_if(moving_.begin(), moving_.end(),
                                 [this](const Entry& e) {
                                   if (e.proxy->stage != STAGECOUNT) return false;
                                   SlotOf(e.proxy) = -1;
                                   return true;
                                 }),
                  moving_.end());
    movingWidth_ = 0.0f;
    bool sorted = trusted_;
    trusted_ = true;
    for (Entry& e : moving_) Widen(e.proxy->leaf->volume);
    if (trusted_ && !sorted)
      std::sort(moving_.begin(), moving_.end(), [](const Entry& a, const Entry& b) { return a.minX < b.minX; });
    for (std::size_t k = 0; k < moving_.size(); ++k) SlotOf(moving_[k].proxy) = static_cast<int>(k);
  }

  int& SlotOf(const btDbvtProxy* proxy) {
    auto id = static_cast<std::size_t>(proxy->m_uniqueId);
    if (id >= slot_.size()) slot_.resize(id + 1, -1);
    return slot_[id];
  }

  // --- the searches ---

  // Bullet's search of the moving set for leaves that meet the proxy's.
  void SearchMoving(btDbvtProxy* proxy) {
    const btDbvtVolume& box = proxy->leaf->volume;
    // The first entry whose leaf may reach the box, given the widest leaf (and room for rounding).
    btScalar from = box.Mins().x() - movingWidth_ - kSlack;
    auto it = std::lower_bound(moving_.begin(), moving_.end(), from,
                               [](const Entry& m, btScalar x) { return m.minX < x; });
    met_.clear();
    for (; it != moving_.end() && it->minX <= box.Maxs().x(); ++it)
      if (it->proxy != proxy && Intersect(it->proxy->leaf->volume, box)) met_.push_back(it->proxy->leaf);
    Pair(proxy, met_);
  }

  // Bullet's search of the resting set, from the proxy's list of what rests around it.
  void SearchResting(btDbvtProxy* proxy) {
    if (!m_sets[1].m_root) return;
    const btDbvtVolume& box = proxy->leaf->volume;
    Around& around = around_[proxy];
    if (around.version != restingVersion_ || !around.bounds.Contain(box)) Gather(around, box);
    met_.clear();
    for (btDbvtProxy* other : around.resting)
      if (Intersect(other->leaf->volume, box)) met_.push_back(other->leaf);
    Pair(proxy, met_);
  }

  // What Bullet's walk does at each leaf it meets: offer the pair and count it. The pairs
  // are offered in the walk's order; when none of them is new, no offer changes anything.
  void Pair(btDbvtProxy* proxy, std::vector<const btDbvtNode*>& met) {
    m_newpairs += static_cast<int>(met.size());
    auto* cache = static_cast<btHashedOverlappingPairCache*>(m_paircache);
    bool fresh = false;
    for (const btDbvtNode* leaf : met) {
      auto* other = static_cast<btDbvtProxy*>(leaf->data);
      if (!cache->findPair(other, proxy) && cache->needsBroadphaseCollision(other, proxy)) {
        fresh = true;
        break;
      }
    }
    if (!fresh) return;
    if (met.size() > 1) std::sort(met.begin(), met.end(), WalkedBefore);
    for (const btDbvtNode* leaf : met) m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(leaf->data), proxy);
  }

  // Lists the resting proxies well around `box`.
  void Gather(Around& around, const btDbvtVolume& box) {
    btVector3 room(kRoom, kRoom, kRoom);
    around.bounds = btDbvtVolume::FromMM(box.Mins() - room, box.Maxs() + room);
    around.resting.clear();
    around.version = restingVersion_;
    struct Collector : btDbvt::ICollide {
      std::vector<btDbvtProxy*>& out;
      explicit Collector(std::vector<btDbvtProxy*>& o) : out(o) {}
      void Process(const btDbvtNode* leaf) override { out.push_back(static_cast<btDbvtProxy*>(leaf->data)); }
    } collector(around.resting);
    m_sets[1].collideTV(m_sets[1].m_root, around.bounds, collector);
  }

  // How far beyond a moved object's bounds its list reaches: it is gathered again once the
  // object leaves that room.
  static constexpr btScalar kRoom = 96.0f;
  // Far beyond the rounding of arena-sized coordinates.
  static constexpr btScalar kSlack = 1.0f;

  std::unordered_map<const btBroadphaseProxy*, Around> around_;
  unsigned restingVersion_ = 0;  // changes whenever the resting set gains or loses a proxy
  std::vector<Entry> moving_;    // the moving set by lowest x (in no order while untrusted)
  std::vector<int> slot_;        // by proxy id: its place in moving_, -1 for none
  btScalar movingWidth_ = 0.0f;  // at least the widest leaf in moving_ along x
  bool trusted_ = true;          // whether every leaf in moving_ has finite bounds
  std::vector<const btDbvtNode*> met_;
};

}  // namespace

std::unique_ptr<btBroadphaseInterface> physics_detail::MakeBroadphase() { return std::make_unique<Broadphase>(); }

const std::vector<physics_detail::MovingProxy>* physics_detail::MovingByX(const btBroadphaseInterface& broadphase,
                                                                         btScalar& width) {
  auto* own = dynamic_cast<const Broadphase*>(&broadphase);
  return own ? own->MovingByX(width) : nullptr;
}

}  // namespace engine
