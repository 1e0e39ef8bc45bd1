# The tests that run longest, by their seconds in the sanitized build: the
# suite starts them first, so that the other tests fill the cores around them
# instead of one of them running alone at the end. Read by ctest after the
# test programs have listed their tests; a name no longer there is ignored.
set_tests_properties([=[Story/ChapterRun.PassesEveryLegsCheckpointsInOrder/English  # GetParam() = "en"]=] PROPERTIES COST 72)
set_tests_properties([=[Scenes/SceneEdges.ShowThePlaceWhereTheCameraPassesTheRoomsEdge/DriveToSchool  # GetParam() = DriveToSchool]=] PROPERTIES COST 38)
set_tests_properties([=[Story/ChapterRun.PassesEveryLegsCheckpointsInOrder/Japanese  # GetParam() = "ja"]=] PROPERTIES COST 32)
set_tests_properties([=[ChapterRunKilling.ReachesTheEndingAfterAKillAndTheChaptersEnd]=] PROPERTIES COST 23)
set_tests_properties([=[RoomWalk.EveryPlacedThingIsTalkedToInBothLanguagesAndLetsThePlayerGo]=] PROPERTIES COST 20)
set_tests_properties([=[RoomTableRooms.EveryPlacedInstanceSpeaksInBothLanguages]=] PROPERTIES COST 17)
set_tests_properties([=[EveryPage.HoldsNoMoreLinesThanItsBox]=] PROPERTIES COST 13)
set_tests_properties([=[Played/HandBlendedFights.EveryFrameIsDrawnAsSdlDrawsIt/TheKing  # GetParam() = TheKing]=] PROPERTIES COST 12)
set_tests_properties([=[Played/HandBlendedFights.EveryFrameIsDrawnAsSdlDrawsIt/TheVirer  # GetParam() = TheVirer]=] PROPERTIES COST 10)
set_tests_properties([=[Played/HandBlendedFights.EveryFrameIsDrawnAsSdlDrawsIt/TheCheckers  # GetParam() = TheCheckers]=] PROPERTIES COST 10)
set_tests_properties([=[LangFixture.EveryJapaneseLetterOfTheMainFontIsWholeCrispAndInsideItsCell]=] PROPERTIES COST 10)
set_tests_properties([=[Scenes/SceneEdges.ShowThePlaceWhereTheCameraPassesTheRoomsEdge/LobbyArrival  # GetParam() = LobbyArrival]=] PROPERTIES COST 10)
set_tests_properties([=[Played/HandBlendedFights.EveryFrameIsDrawnAsSdlDrawsIt/TheFirstBossOnHisBike  # GetParam() = TheFirstBossOnHisBike]=] PROPERTIES COST 9)
