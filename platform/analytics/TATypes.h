#pragma once
// The second analytics service's scene and state numbers. No values are defined in this build:
// nothing creates its records yet, and the host would give the numbers their meaning. Each is a
// type of its own, so that a coin record made for a spending scene and one made for a bonus
// scene are told apart.

enum TACoinConsume : int {};
enum TACoinBonus : int {};
enum TALevelType : int {};
enum TALevelBoosterVideo : int {};
enum TALevelBoosterUse : int {};
enum TALevelPropUseFree : int {};
enum TALevelPlayOnFree : int {};
enum TALevelEndStatus : int {};
enum TALevelFailClose : int {};
enum TAVideoAdScene : int {};
