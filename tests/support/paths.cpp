// shared test fixtures live here
