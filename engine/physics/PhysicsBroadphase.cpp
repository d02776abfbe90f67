// The broadphase: Bullet's, except that a moved object's search of the resting set for new
// pairs is answered from a list of what rests around it whenever that list shows the search
// would find no new pair. The pairs, their order and Bullet's count of new pairs come out the same.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsDetail.h"

namespace engine {

namespace {

class Broadphase : public btDbvtBroadphase {
 public:
  void setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    // Coming out of the resting set, or a set-up this does not know: Bullet's own way.
    if (proxy->stage == STAGECOUNT || m_deferedcollide || m_prediction != 0.0f || !m_sets[1].m_root) {
      if (proxy->stage == STAGECOUNT) ++restingVersion_;
      btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
      return;
    }
    // Holds whatever leaf the update makes: the new bounds with Bullet's margin.
    btScalar grow = std::max(btScalar(1), 2 * gDbvtMargin);
    btDbvtVolume reach = btDbvtVolume::FromMM(aabbMin - btVector3(grow, grow, grow), aabbMax + btVector3(grow, grow, grow));
    Around& around = around_[proxy];
    if (around.version != restingVersion_ || !around.bounds.Contain(reach)) Gather(around, reach);
    if (!NoNewPairs(proxy, around, reach)) {
      btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
      return;
    }
    // Bullet's update with its search of the resting set left out, then that search's count.
    const btDbvtNode* leaf = proxy->leaf;
    btDbvtVolume before = leaf->volume;
    btDbvtNode* root = m_sets[1].m_root;
    m_sets[1].m_root = nullptr;
    btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
    m_sets[1].m_root = root;
    if (proxy->leaf != leaf || NotEqual(proxy->leaf->volume, before))
      for (btDbvtProxy* other : around.resting)
        if (Intersect(other->leaf->volume, proxy->leaf->volume)) ++m_newpairs;
  }

  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
    // Only a resting proxy can be on a list: one that leaves the resting set changes the version.
    if (static_cast<btDbvtProxy*>(proxy)->stage == STAGECOUNT) ++restingVersion_;
    around_.erase(proxy);
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
  }

  // Moves what stayed still long enough into the resting set.
  void calculateOverlappingPairs(btDispatcher* dispatcher) override {
    int resting = m_sets[1].m_leaves;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    if (m_sets[1].m_leaves != resting) ++restingVersion_;
  }

 private:
  struct Around {
    btDbvtVolume bounds;
    std::vector<btDbvtProxy*> resting;  // every resting proxy whose leaf meets `bounds`
    unsigned version = ~0u;
  };

  // Lists the resting proxies well around `reach`.
  void Gather(Around& around, const btDbvtVolume& reach) {
    btVector3 room(kRoom, kRoom, kRoom);
    around.bounds = btDbvtVolume::FromMM(reach.Mins() - room, reach.Maxs() + room);
    around.resting.clear();
    around.version = restingVersion_;
    struct Collector : btDbvt::ICollide {
      std::vector<btDbvtProxy*>& out;
      explicit Collector(std::vector<btDbvtProxy*>& o) : out(o) {}
      void Process(const btDbvtNode* leaf) override { out.push_back(static_cast<btDbvtProxy*>(leaf->data)); }
    } collector(around.resting);
    m_sets[1].collideTV(m_sets[1].m_root, around.bounds, collector);
  }

  // Whether each resting proxy that may meet the new leaf is turned away by the pair filter
  // or already paired with this one, so the search would add nothing.
  bool NoNewPairs(btDbvtProxy* proxy, const Around& around, const btDbvtVolume& reach) const {
    auto* cache = static_cast<btHashedOverlappingPairCache*>(m_paircache);
    for (btDbvtProxy* other : around.resting) {
      if (!Intersect(other->leaf->volume, reach)) continue;
      if (cache->needsBroadphaseCollision(proxy, other) && !cache->findPair(proxy, other)) return false;
    }
    return true;
  }

  // How far beyond a moved object's bounds its list reaches: it is gathered again once the
  // object leaves that room.
  static constexpr btScalar kRoom = 96.0f;

  std::unordered_map<const btBroadphaseProxy*, Around> around_;
  unsigned restingVersion_ = 0;  // changes whenever the resting set gains or loses a proxy
};

}  // namespace

std::unique_ptr<btBroadphaseInterface> physics_detail::MakeBroadphase() { return std::make_unique<Broadphase>(); }

}  // namespace engine
