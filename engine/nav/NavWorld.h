// NavWorld: the navigation state of the running Runtime: the current mesh, the Detour crowd that
// moves every enabled NavMeshAgent, and the frame hook that drives it.
//
// Made on first use (a surface or an agent enabling); its hook owns it, so it ends with the
// Runtime and a new Runtime starts without mesh or agents. Agents move once per frame after the
// Update walk and the routines, with the FramePhase::Tweens hooks, before LateUpdate: scripts
// set destinations in Update and see the new positions from LateUpdate on. An agent jammed by
// another (see kJamSeconds) walks a moment without avoidance while the others make way. Main
// thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavMesh.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>


namespace engine {

class NavMeshAgent;
class Runtime;

class NavWorld {
 public:
  ENGINE_CLASS_NAME("Engine.NavWorld")
  /// How far from a requested destination the mesh is searched (half box, metres).
  static inline const Vector3 kDestinationExtents{4.0f, 4.0f, 4.0f};

  struct NearestPoint {
    dtPolyRef ref = 0;
    Vector3 position;
  };
  /// The mesh point nearest to `p` inside the box `p` ± `halfExtents`.
  static std::optional<NearestPoint> Nearest(const NavMeshData& mesh, const Vector3& p, const Vector3& halfExtents);
  /// Corners of the straight path from `start` to `end` through `polys` (start and end included).
  static std::vector<Vector3> StraightPath(const dtNavMeshQuery& query, const Vector3& start, const Vector3& end,
                                           const dtPolyRef* polys, int npolys);

  /// Straight-line length from the crowd agent through its corners, when the last corner is the
  /// path end; infinity when the end lies beyond them.
  static float CornerDistance(const dtCrowdAgent& ag);

  /// The crowd settings every agent moves with: medium-quality avoidance as profile 0, and the
  /// per-agent parameters for an agent of that size, acceleration and top speed.
  static void SetUpAvoidance(dtCrowd& crowd);
  /// `avoidance` false: the agent steers straight along its path and only the crowd's collision
  /// step keeps it apart from others (an agent getting out of a jam, see Update).
  static dtCrowdAgentParams AgentParams(float radius, float height, float acceleration, float maxSpeed,
                                        bool avoidance = true);
  /// An agent that wants to move but makes almost no headway for this long is jammed (two agents
  /// face to face in a doorway choose to wait for each other); it then walks this long without
  /// avoidance while its neighbours keep avoiding and make way (ResolveJams).
  static constexpr float kJamSeconds = 1.0f;
  static constexpr float kUnjamSeconds = 1.0f;

  /// The world of the running Runtime, made on first use (asserts without a Runtime).
  static NavWorld& Get();
  /// The world if one exists for the running Runtime, else nullptr.
  static NavWorld* Find();

  NavWorld() = default;
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  /// Makes `mesh` the current one (one mesh at a time: the last one set): the crowd is rebuilt
  /// on it and every enabled agent is placed again at its position, keeping its destination.
  void SetMesh(std::shared_ptr<NavMeshData> mesh);
  /// Drops `mesh`; when it was the current one, the one set before it (still set) takes over,
  /// or the agents leave the crowd and wait for a mesh.
  void RemoveMesh(const NavMeshData* mesh);
  const std::shared_ptr<NavMeshData>& mesh() const { return _mesh; }

  /// The mesh of that bake key made or loaded earlier in this run (the last kRemembered kept),
  /// or nullptr: a scene loaded again takes its mesh from here instead of baking it again.
  std::shared_ptr<NavMeshData> Recall(uint64_t bakeKey) const;
  void Remember(std::shared_ptr<NavMeshData> mesh);
  static constexpr size_t kRemembered = 4;

  void AddAgent(NavMeshAgent* agent);
  void RemoveAgent(NavMeshAgent* agent);
  /// Moves `agent` onto the mesh near `position` (leaving its path alone); false when no mesh
  /// point is close enough.
  bool Place(NavMeshAgent& agent, const Vector3& position);
  dtCrowd* crowd() const { return _crowd; }
  /// Bumped once per frame update; agents cache per-frame answers against it.
  int64_t serial() const { return _serial; }
  int32_t agentCount() const { return static_cast<int32_t>(_agents.size()); }

  /// One frame: external moves and requests, speeds and stops, the crowd step, transforms.
  void Update(float dt);

 private:
  void BuildCrowd(int capacity);
  void FreeCrowd();
  void Prepare(NavMeshAgent& agent, float dt);
  void Apply(NavMeshAgent& agent, float dt);
  void ResolveJams();

  std::shared_ptr<NavMeshData> _mesh;
  std::vector<std::shared_ptr<NavMeshData>> _meshes;  ///< every mesh set, the current one last
  std::vector<std::shared_ptr<NavMeshData>> _remembered;  ///< Remember's, the latest last
  dtCrowd* _crowd = nullptr;
  int _capacity = 0;
  std::vector<NavMeshAgent*> _agents;  ///< enabled agents, placed or waiting for a mesh
  std::vector<NavMeshAgent*> _byCrowdIndex;  ///< scratch of ResolveJams
  int64_t _serial = 0;
  int64_t _meshVersion = 0;
};

}  // namespace engine
